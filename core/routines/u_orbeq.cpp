/*
 * Answers small questions about the server and the library's data. The general work is delegated
 * to one shared SessionRoutines object, and statements specific to this library run on queries
 * made by NovaQuerySessao, so both paths reach the same named session. The only state kept here is
 * the audit switch and that shared object; results are copied out before a local query is freed.
 */
#include "core/routines/u_orbeq.h"

#include "core/routines/linha_auditoria.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/session_routines.h"

using vex::platform::DateTime;
using vex::platform::Decimal;
using vex::platform::Params;
using vex::platform::Query;
using vex::platform::Variant;

namespace {

// Starts off and is shared by the whole library, so one call to HabilitaAuditoria affects every
// later GravaLogAuditoria.
bool auditoriaHabilitada = false;

// The routines both generations share, on the library's session.
const vex::platform::SessionRoutines &Sessao()
{
    // Built on the first call and reused afterwards. It receives NovaQuerySessao as a function, so
    // the session is looked up when a query is needed, not when this object is built. The names
    // are the IN-list table, its key column and its three value columns.
    static const vex::platform::SessionRoutines rotinas(
        NovaQuerySessao, {"ORBEQ.CLAUSULA_IN", "CHAVE", "NUMERO", "DATA", "CARACTER"});
    return rotinas;
}

} // namespace

Variant BuscaValor(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                   const QString &Condicao, const Variant &Chave)
{
    auto query = Sessao().OpenKeyLookup(Tabela, Campo, CampoChave, Condicao, Chave,
                                        vex::platform::SessionRoutines::KeyBinding::AsText);
    // An empty result is answered before the field is read, so no matching row gives Null.
    if (query->IsEmpty())
        return Variant();
    return query->FieldByNumber(0)->Value();
}

std::unique_ptr<Params> BuscaValores(const QString &Tabela, const QString &Campo,
                                     const QString &CampoChave, const QString &Condicao,
                                     const Variant &Chave)
{
    return Sessao().LookupAsParams(Tabela, Campo, CampoChave, Condicao, Chave);
}

Variant ValorConfig(const QString &Coluna)
{
    return Sessao().ColumnValue(QStringLiteral("ORBEQ.CONFIG_ORBEQ"), Coluna);
}

double ProximoSequencial(const QString &Sequence)
{
    return Sessao().NextSequenceValue(Sequence);
}

DateTime DataServidor()
{
    return Sessao().ServerDateTime();
}

QString UsuarioAtual()
{
    return Sessao().SessionUser();
}

Variant EmpresaAtual()
{
    return Variant(
        Sessao().FirstValue("select pkg_orbeq.get_empresa() EMPRESA from dual").AsInteger());
}

QString NomeEmpresa(double Codigo)
{
    // Codes of 0 or less mean all companies and return without touching the database.
    if (Codigo <= 0)
        return QStringLiteral("<Todas>");
    // The column alias NOME is the name the result is read by below, so the two must change
    // together.
    auto query = NovaQuerySessao(
        "select RAZAO_SOCIAL NOME from ORBEQ_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    query->ParamByName("empresa").SetAsDecimal(Decimal::FromDouble(Codigo));
    query->Open();
    return query->FieldByName("NOME")->AsString().toUpper();
}

std::unique_ptr<QImage> LogotipoEmpresa()
{
    return Sessao().ImageOrNull({QStringLiteral("SELECT LOGOTIPO FROM ORBEQ_FIS.EMPRESA"),
                                 QStringLiteral(" WHERE CODIGO_EMPRESA = pkg_orbeq.get_empresa()")},
                                QStringLiteral("LOGOTIPO"));
}

bool VerificaPermissao(const QString &Acao, const QString &Form)
{
    return true;
}

void HabilitaAuditoria()
{
    auditoriaHabilitada = true;
}

bool AuditoriaHabilitada()
{
    return auditoriaHabilitada;
}

// Three tests must all pass before a row is written, and the first that fails ends the call. A
// setting of 1 stops at the first test; a setting of 0 with user ORBEQ stops at the second. The
// in-memory switch is tested last, after the configuration and the user have been read.
void GravaLogAuditoria(const QString &Log, const QString &Acao, const QString &Form)
{
    if (ValorConfig("ativa_log_auditoria") != Variant(0))
        return;
    if (UsuarioAtual() == QLatin1String("ORBEQ"))
        return;
    if (!AuditoriaHabilitada())
        return;
    GravaLinhaAuditoria(Log, Acao, Form);
}

void LimpaClausulaIn(int Chave)
{
    Sessao().ClearInList(Chave);
}

void InsereClausulaIn(int Chave, const Variant &Valor)
{
    Sessao().InsertInList(Chave, Valor);
}

Query *AbreQuery(Query *&Query, const QString &SQL)
{
    // Cleared first, so a failed Open leaves the caller with null and not an earlier pointer.
    Query = nullptr;
    auto nova = NovaQuerySessao(SQL);
    nova->Open();
    // Ownership passes to the caller only after Open succeeds; until then an exception frees the
    // query through the smart pointer.
    Query = nova.release();
    return Query;
}

double LayoutExportacaoAtivo(double IdLayout)
{
    auto query = NovaQuerySessao(
        "SELECT ativo FROM orbeq_ven.layout_exp WHERE id_layout_exp = :id_layout_exp");
    query->ParamByName("id_layout_exp").SetAsDecimal(Decimal::FromDouble(IdLayout));
    query->Open();
    // The field is read only when a row exists; a missing layout counts as inactive.
    return query->IsEmpty() ? 0.0 : query->FieldByName("ativo")->AsFloat();
}

int EntidadeAtiva(double IdEntidade)
{
    auto query = NovaQuerySessao();
    query->SQL.Add(" select ativa ");
    query->SQL.Add("   from orbeq_ven.entidade ");
    query->SQL.Add("  where id_entidade = :id_entidade ");
    query->ParamByName("id_entidade").SetAsDecimal(Decimal::FromDouble(IdEntidade));
    query->Open();
    return query->IsEmpty() ? 0 : static_cast<int>(query->FieldByName("ativa")->AsInteger());
}

QString LeParametrosConexao()
{
    // The order by n_value fixes the order of the returned lines.
    auto query = NovaQuerySessao(
        "select * from orbeq.orbeq_session where name like '*BDE*%' order by n_value");
    query->Open();
    QStringList linhas;
    for (query->First(); !query->Eof(); query->Next()) {
        // The marker is cut from the name: a row named *BDE*LANGUAGE with the value 2 becomes the
        // line LANGUAGE=2.
        const QString nome = SubstituiTexto(query->FieldByName("NAME")->AsString(), "*BDE*", "");
        linhas << nome + "=" + query->FieldByName("C_VALUE")->AsString();
    }
    // The lines are already copied into linhas, so the same query object can be closed and reused
    // for the delete.
    query->Close();
    // Outside a transaction the delete commits at once, so the password row does not outlive
    // this call.
    query->SQL.SetText("delete from orbeq.orbeq_session where name like '*BDE*%'");
    query->ExecSQL();
    return linhas.join(QStringLiteral("\r\n"));
}
