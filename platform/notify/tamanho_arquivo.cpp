/*
 * Turns a byte count into a size text with its unit, reads that count from disk, and fills a
 * message's placeholders from a tag list.
 */
#include "platform/notify/tamanho_arquivo.h"

#include "platform/db/format.h"

#include <QFileInfo>

using vex::platform::FormatFloat;

QString FormataTamanhoArquivo(long long Bytes)
{
    constexpr long long Kb = 1024;
    constexpr long long Mb = Kb * 1024;
    constexpr long long Gb = Mb * 1024;
    const auto bytes = static_cast<double>(Bytes);
    // The upper bounds are inclusive: exactly 1024 still shows in bytes, while 1536 falls to the
    // next case and becomes 1536 / 1024 = 1.5 in Kb.
    if (Bytes <= Kb)
        return FormatFloat(QStringLiteral("#.## bytes"), bytes);
    if (Bytes <= Mb)
        return FormatFloat(QStringLiteral("#.## Kb"), bytes / Kb);
    if (Bytes <= Gb)
        return FormatFloat(QStringLiteral("#.## Mb"), bytes / Mb);
    return FormatFloat(QStringLiteral("#.## Gb"), bytes / Gb);
}

long long TamanhoArquivoBytes(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    // A folder exists but is not a file, so it gives -1 as well.
    return info.exists() && info.isFile() ? info.size() : -1;
}

QString getTamanhoArquivoFormatado(const QString &Caminho)
{
    return FormataTamanhoArquivo(TamanhoArquivoBytes(Caminho));
}

QString SubstituiVariavelMensagem(const std::vector<TTag> &ListaTags,
                                  const QString &mensagemOriginal)
{
    // The replacements run on a copy, each on the result of the one before, so the order of the
    // list matters.
    QString mensagem = mensagemOriginal;
    for (const TTag &tag : ListaTags) {
        // An empty placeholder would match between every two characters.
        if (!tag.variavel.isEmpty())
            mensagem.replace(tag.variavel, tag.valor.AsString(), Qt::CaseInsensitive);
    }
    return mensagem;
}

