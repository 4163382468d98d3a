/*
 * Filters attachments by name and first bytes, and writes the accepted ones to a private temporary
 * folder to be opened. VisualizaAnexo runs the whole path: it reduces the name to its last part,
 * refuses programs and then whatever is not a listed document type, and only then creates the
 * folder, writes the file and opens it. The folder and its files last as long as the PastaAnexos
 * object, so the caller must keep the pointer while the document is in use.
 */
#include "purchasing/comum/pasta_anexos.h"

#include "platform/db/errors.h"
#include "platform/ui/dialog_service.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vex::platform;

namespace {

// Programs, scripts, installers and desktop entries of the platforms the users work on.
const QStringList TiposExecutaveis = {
    QStringLiteral("exe"),      QStringLiteral("com"),     QStringLiteral("bat"),
    QStringLiteral("cmd"),      QStringLiteral("msi"),     QStringLiteral("msp"),
    QStringLiteral("scr"),      QStringLiteral("pif"),     QStringLiteral("cpl"),
    QStringLiteral("dll"),      QStringLiteral("so"),      QStringLiteral("ps1"),
    QStringLiteral("psm1"),     QStringLiteral("vbs"),     QStringLiteral("vbe"),
    QStringLiteral("js"),       QStringLiteral("jse"),     QStringLiteral("wsf"),
    QStringLiteral("wsh"),      QStringLiteral("hta"),     QStringLiteral("lnk"),
    QStringLiteral("reg"),      QStringLiteral("jar"),     QStringLiteral("sh"),
    QStringLiteral("bash"),     QStringLiteral("zsh"),     QStringLiteral("csh"),
    QStringLiteral("ksh"),      QStringLiteral("py"),      QStringLiteral("pyw"),
    QStringLiteral("pl"),       QStringLiteral("rb"),      QStringLiteral("php"),
    QStringLiteral("desktop"),  QStringLiteral("appimage"), QStringLiteral("run"),
    QStringLiteral("bin"),      QStringLiteral("deb"),     QStringLiteral("rpm"),
    QStringLiteral("command"),  QStringLiteral("app"),     QStringLiteral("elf"),
};

// Documents, spreadsheets, images and archives, opened with the user's default program.
const QStringList TiposDocumento = {
    QStringLiteral("pdf"), QStringLiteral("txt"),  QStringLiteral("csv"), QStringLiteral("rtf"),
    QStringLiteral("doc"), QStringLiteral("docx"), QStringLiteral("xls"), QStringLiteral("xlsx"),
    QStringLiteral("ppt"), QStringLiteral("pptx"), QStringLiteral("odt"), QStringLiteral("ods"),
    QStringLiteral("odp"), QStringLiteral("png"),  QStringLiteral("jpg"), QStringLiteral("jpeg"),
    QStringLiteral("gif"), QStringLiteral("bmp"),  QStringLiteral("tif"), QStringLiteral("tiff"),
    QStringLiteral("xml"), QStringLiteral("zip"),
};

QString Extensao(const QString &nome)
{
    // Only the part after the last dot counts, in lower case: "nota.pdf.EXE" gives "exe".
    return QFileInfo(NomeBaseAnexo(nome)).suffix().toLower();
}

} // namespace

QString NomeBaseAnexo(const QString &Nome)
{
    QString nome = Nome;
    // Names may come with the path style of another system, so both separators are treated alike:
    // "C:\docs\nota.pdf" gives "nota.pdf". A name ending in a separator gives an empty string, as
    // do "." and "..", and callers must test for it.
    nome.replace(u'\\', u'/');
    const QString base = nome.section(u'/', -1).trimmed();
    if (base == QStringLiteral(".") || base == QStringLiteral(".."))
        return QString();
    return base;
}

bool AnexoExecutavel(const QString &Nome, const QByteArray &Inicio)
{
    // The extension alone is enough to refuse; the content is looked at only when the name passes.
    if (TiposExecutaveis.contains(Extensao(Nome)))
        return true;
    // Programs and scripts are known by their first bytes whatever their name says.
    return Inicio.startsWith("\x7f" "ELF") || Inicio.startsWith("#!") ||
           Inicio.trimmed().startsWith("[Desktop Entry]");
}

bool AnexoDocumento(const QString &Nome)
{
    // A list of accepted types: an unknown extension, or none, is no document.
    return TiposDocumento.contains(Extensao(Nome));
}

QString MensagemAnexoExecutavel(const QString &Nome)
{
    return QStringLiteral("O arquivo ") + Nome +
           QStringLiteral(" é um programa ou script e não pode ser anexado nem aberto.");
}

QString TamanhoEmMB(qint64 Bytes)
{
    // QString::number writes a point whatever the locale, so the replacement touches only the
    // decimal mark: 1572864 bytes give "1,50 MB".
    return QString::number(double(Bytes) / (1024.0 * 1024.0), 'f', 2).replace(u'.', u',') +
           QStringLiteral(" MB");
}

PastaAnexos::PastaAnexos()
{
    // mkdtemp writes the final name over the six X's, so the buffer must be writable and is read
    // back afterwards.
    QByteArray modelo = QFile::encodeName(QDir::tempPath() + QStringLiteral("/vex-anexos-XXXXXX"));
    // mkdtemp makes a new folder of mode 0700 under a name nobody held before.
    if (!mkdtemp(modelo.data()))
        throw Exception(QStringLiteral("Não foi possível criar a pasta dos anexos em ") +
                        QDir::tempPath());
    caminho_ = QFile::decodeName(modelo);
}

PastaAnexos::~PastaAnexos()
{
    QDir(caminho_).removeRecursively();
}

QString PastaAnexos::Grava(const QString &Nome, const QByteArray &Conteudo) const
{
    const QString base = NomeBaseAnexo(Nome);
    if (base.isEmpty())
        throw Exception(QStringLiteral("O nome do arquivo anexado não é válido."));
    const QString caminho = caminho_ + u'/' + base;
    const QByteArray nativo = QFile::encodeName(caminho);
    // A file of the same name is replaced; a link put in its place is never followed.
    if (unlink(nativo.constData()) != 0 && errno != ENOENT)
        throw Exception(QStringLiteral("Não foi possível gravar ") + caminho);
    // With O_EXCL the open fails if the name reappears after the unlink, instead of writing into
    // what is there. Mode 0600 leaves the file to its owner.
    const int fd = ::open(nativo.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0)
        throw Exception(QStringLiteral("Não foi possível gravar ") + caminho);
    qsizetype escrito = 0;
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped. Empty
    // content skips it and leaves an empty file.
    while (escrito < Conteudo.size()) {
        const ssize_t n =
            ::write(fd, Conteudo.constData() + escrito, size_t(Conteudo.size() - escrito));
        // Zero counts as a failure too, or the loop could repeat without progress.
        if (n <= 0) {
            ::close(fd);
            throw Exception(QStringLiteral("Não foi possível gravar ") + caminho);
        }
        escrito += n;
    }
    // Some write errors are reported only on closing, so the path is returned only after close
    // succeeds.
    if (::close(fd) != 0)
        throw Exception(QStringLiteral("Não foi possível gravar ") + caminho);
    return caminho;
}

void VisualizaAnexo(std::unique_ptr<PastaAnexos> &Pasta, const QString &Nome,
                    const QByteArray &Conteudo)
{
    // Each refusal below relies on Abort() not returning: no return statement follows it.
    const QString base = NomeBaseAnexo(Nome);
    if (base.isEmpty()) {
        Dialogs().Error(QStringLiteral("O nome do arquivo anexado não é válido."));
        Abort();
    }
    // The first 64 bytes go along, so a script named "nota.pdf" that starts with "#!" is refused
    // here although its extension is accepted.
    if (AnexoExecutavel(base, Conteudo.left(64))) {
        Dialogs().Error(MensagemAnexoExecutavel(base));
        Abort();
    }
    if (!AnexoDocumento(base)) {
        Dialogs().Error(QStringLiteral("O arquivo ") + base +
                        QStringLiteral(" não é um documento e não será aberto."));
        Abort();
    }
    // Created for the first accepted attachment and reused by later calls with the same pointer.
    if (!Pasta)
        Pasta = std::make_unique<PastaAnexos>();
    Dialogs().OpenDocument(Pasta->Grava(base, Conteudo));
}
