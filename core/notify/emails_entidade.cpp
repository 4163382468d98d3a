/*
 * Saves the typed addresses that a party does not have yet. The stored ones are read first, the
 * typed text is split, and each remaining address goes to a server routine, all inside one
 * GravaEmUnidade call.
 */
#include "core/notify/emails_entidade.h"

#include "core/notify/gravacao_unidade.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"

#include <QStringList>

using vex::platform::Database;
using vex::platform::DatabaseError;
using vex::platform::Variant;

namespace {

// The text "A; ;B" followed by a line break gives A and B. Line breaks are removed even inside a
// piece, so they do not separate addresses; only ";" does.
QStringList EnderecosDigitados(const QString &Destinatario)
{
    QStringList enderecos;
    for (QString parte : Destinatario.split(u';')) {
        parte.remove(u'\r');
        parte.remove(u'\n');
        parte = parte.trimmed();
        if (!parte.isEmpty())
            enderecos << parte;
    }
    return enderecos;
}

// A stored address without a type counts as 'PE', so asking for 'PE' returns those too.
QStringList EnderecosDaEntidade(long long IdEntidade, const QString &Tipo)
{
    auto query = NovaQuerySessao(QStringLiteral(R"(
SELECT EE.EMAIL
  FROM ORBEQ_VEN.ENTIDADE_EMAIL EE
 WHERE EE.ID_ENTIDADE = :ID_ENTIDADE
   AND COALESCE(EE.TIPO_MAIL, 'PE') = :TIPO_MAIL
)"));
    query->ParamByName("ID_ENTIDADE").SetValue(Variant(IdEntidade));
    query->ParamByName("TIPO_MAIL").SetAsString(Tipo);
    query->Open();
    QStringList enderecos;
    for (query->First(); !query->Eof(); query->Next())
        enderecos << query->FieldByName("EMAIL")->AsString();
    return enderecos;
}

} // namespace

void GravaEmailsDaEntidade(long long IdEntidade, const QString &Tipo, const QString &Destinatario)
{
    Database &sessao = SessaoBiblioteca();
    GravaEmUnidade(sessao, QStringLiteral("grava_emails_entidade"), [&] {
        QStringList conhecidos = EnderecosDaEntidade(IdEntidade, Tipo);
        for (const QString &endereco : EnderecosDigitados(Destinatario)) {
            if (conhecidos.contains(endereco, Qt::CaseInsensitive))
                continue;
            // The server's routine swallows a refused insert itself.
            sessao.Exec(QStringLiteral("SELECT orbeq_ven.grava_email_entidade(:1, :2, :3)"),
                        {Variant(IdEntidade), Variant(Tipo), Variant(endereco)});
            // Remembering the address keeps a repetition later in the same text, even in other
            // letter case, from being sent twice.
            conhecidos << endereco;
        }
    });
}
