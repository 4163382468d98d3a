#include "core/routines/u_orbeq.h"

#include "core/routines/linha_auditoria.h"
#include "core/routines/nome_sql.h"
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

using vex::platform::DatabaseError;
using vex::platform::DateTime;
using vex::platform::Decimal;
using vex::platform::Params;
using vex::platform::ParamType;
using vex::platform::Query;
using vex::platform::Variant;

namespace {

bool auditoriaHabilitada = false;

// The lookup statement shared by BuscaValor and BuscaValores.
std::unique_ptr<Query> ConsultaPorChave(const QString &Tabela, const QString &Campo,
                                        const QString &CampoChave, const QString &Condicao)
{
    ExigeNomeSql(Tabela, QStringLiteral("Tabela"));
    ExigeListaNomesSql(Campo, QStringLiteral("Campo"));
    ExigeNomeSql(CampoChave, QStringLiteral("CampoChave"));
    auto query = NovaQuerySessao();
    query->SQL.Add("SELECT " + Campo + " FROM " + Tabela + " WHERE " + CampoChave + " = :1");
    if (!Condicao.isEmpty())
        query->SQL.Add("AND (" + Condicao + ")");
    return query;
}

} // namespace

Variant BuscaValor(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                   const QString &Condicao, const Variant &Chave)
{
    auto query = ConsultaPorChave(Tabela, Campo, CampoChave, Condicao);
    query->ParamByName("1").SetAsString(Chave.AsString());
    query->Open();
    if (query->IsEmpty())
        return Variant();
    return query->FieldByNumber(0)->Value();
}

std::unique_ptr<Params> BuscaValores(const QString &Tabela, const QString &Campo,
                                     const QString &CampoChave, const QString &Condicao,
                                     const Variant &Chave)
{
    auto query = ConsultaPorChave(Tabela, Campo, CampoChave, Condicao);
    query->ParamByName("1").SetValue(Chave);
    query->Open();
    if (query->IsEmpty())
        return nullptr;
    auto valores = std::make_unique<Params>();
    for (auto *field : query->Fields()) {
        auto &param = valores->Add(field->FieldName());
        param.SetValue(Variant(field->AsString()));
        param.SetDataType(field->DataType());
        param.SetParamType(ParamType::InputOutput);
    }
    return valores;
}

Variant ValorConfig(const QString &Coluna)
{
    ExigeNomeSql(Coluna, QStringLiteral("Coluna"));
    auto query = NovaQuerySessao("SELECT " + Coluna + " FROM ORBEQ.CONFIG_ORBEQ");
    query->Open();
    if (query->IsEmpty())
        return Variant();
    return query->FieldByNumber(0)->Value();
}

double ProximoSequencial(const QString &Sequence)
{
    const QString nome = Sequence.trimmed();
    const QString mensagem = "Sequence " + nome + " não existe!";
    Variant valor;
    try {
        // The name is a value for the server to resolve, never part of the statement.
        auto query = NovaQuerySessao("SELECT nextval(:1) SEQUENCIAL FROM DUAL");
        query->ParamByName("1").SetAsString(nome);
        query->Open();
        valor = query->FieldByName("SEQUENCIAL")->Value();
    } catch (const DatabaseError &erro) {
        throw DatabaseError(mensagem, erro.SqlState(), erro.Message());
    } catch (const std::exception &erro) {
        throw DatabaseError(mensagem, QString(), QString::fromUtf8(erro.what()));
    }
    // An empty name draws nothing: nextval of NULL is NULL.
    if (valor.IsNull())
        throw DatabaseError(mensagem, QStringLiteral("42P01"),
                            QStringLiteral("nextval(NULL): nenhuma sequência informada"));
    return valor.AsFloat();
}

DateTime DataServidor()
{
    auto query = NovaQuerySessao(R"(SELECT sysdate() "Data" FROM DUAL)");
    query->Open();
    return query->FieldByName("Data")->AsDateTime();
}

QString UsuarioAtual()
{
    auto query = NovaQuerySessao(R"(select session_user "USER" from dual)");
    query->Open();
    return query->FieldByName("USER")->AsString();
}

Variant EmpresaAtual()
{
    auto query = NovaQuerySessao("select pkg_orbeq.get_empresa() EMPRESA from dual");
    query->Open();
    return Variant(query->FieldByName("EMPRESA")->AsInteger());
}

QString NomeEmpresa(double Codigo)
{
    if (Codigo <= 0)
        return QStringLiteral("<Todas>");
    auto query = NovaQuerySessao(
        "select RAZAO_SOCIAL NOME from ORBEQ_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
    query->ParamByName("empresa").SetAsDecimal(Decimal::FromDouble(Codigo));
    query->Open();
    return query->FieldByName("NOME")->AsString().toUpper();
}

std::unique_ptr<QImage> LogotipoEmpresa()
{
    // A report prints without a logo rather than fail: every error is swallowed.
    try {
        auto query = NovaQuerySessao();
        query->SQL.Add("SELECT LOGOTIPO FROM ORBEQ_FIS.EMPRESA");
        query->SQL.Add(" WHERE CODIGO_EMPRESA = pkg_orbeq.get_empresa()");
        query->Open();
        if (query->IsEmpty() || query->FieldByName("LOGOTIPO")->IsNull())
            return nullptr;
        auto imagem = std::make_unique<QImage>();
        if (!imagem->loadFromData(query->FieldByName("LOGOTIPO")->AsBlob()))
            return nullptr;
        return imagem;
    } catch (...) {
        return nullptr;
    }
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
    auto query = NovaQuerySessao("DELETE FROM ORBEQ.CLAUSULA_IN WHERE CHAVE = :Chave");
    query->ParamByName("Chave").SetAsInteger(Chave);
    query->ExecSQL();
}

void InsereClausulaIn(int Chave, const Variant &Valor)
{
    QString coluna;
    switch (Valor.GetType()) {
    case Variant::Type::Integer:
    case Variant::Type::Decimal:
    case Variant::Type::Float:
        coluna = QStringLiteral("NUMERO ) ");
        break;
    case Variant::Type::DateTime:
        coluna = QStringLiteral("DATA )");
        break;
    case Variant::Type::Text:
        coluna = QStringLiteral("CARACTER ) ");
        break;
    default:
        throw vex::platform::Exception(QStringLiteral("Tipo de dado inválido!"));
    }
    auto query = NovaQuerySessao();
    query->SQL.Add(QStringLiteral("INSERT INTO ORBEQ.CLAUSULA_IN ( CHAVE , "));
    query->SQL.Add(coluna);
    query->SQL.Add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    query->ParamByName("CHAVE").SetAsInteger(Chave);
    // The value travels with its own type, so that no client number or date format reaches the
    // server.
    query->ParamByName("DADOS").SetValue(Valor);
    query->ExecSQL();
}

Query *AbreQuery(Query *&Query, const QString &SQL)
{
    Query = nullptr;
    auto nova = NovaQuerySessao(SQL);
    nova->Open();
    Query = nova.release();
    return Query;
}

double LayoutExportacaoAtivo(double IdLayout)
{
    auto query = NovaQuerySessao(
        "SELECT ativo FROM orbeq_ven.layout_exp WHERE id_layout_exp = :id_layout_exp");
    query->ParamByName("id_layout_exp").SetAsDecimal(Decimal::FromDouble(IdLayout));
    query->Open();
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
    auto query = NovaQuerySessao(
        "select * from orbeq.orbeq_session where name like '*BDE*%' order by n_value");
    query->Open();
    QStringList linhas;
    for (query->First(); !query->Eof(); query->Next()) {
        const QString nome = SubstituiTexto(query->FieldByName("NAME")->AsString(), "*BDE*", "");
        linhas << nome + "=" + query->FieldByName("C_VALUE")->AsString();
    }
    query->Close();
    // Outside a transaction the delete commits at once, so the password row does not outlive
    // this call.
    query->SQL.SetText("delete from orbeq.orbeq_session where name like '*BDE*%'");
    query->ExecSQL();
    return linhas.join(QStringLiteral("\r\n"));
}
