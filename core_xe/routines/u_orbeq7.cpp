#include "core_xe/routines/u_orbeq7.h"

#include "core_xe/shell/tglobal_library.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/record_changed.h"
#include "platform/db/sql_name.h"

using vex::platform::DatabaseError;
using vex::platform::DateTime;
using vex::platform::Params;
using vex::platform::ParamType;
using vex::platform::Query;
using vex::platform::Variant;

namespace {

// The lookup statement shared by BuscaValor and BuscaValores, its key bound with its own type.
std::unique_ptr<Query> ConsultaPorChave(const QString &Tabela, const QString &Campo,
                                        const QString &CampoChave, const QString &Condicao,
                                        const Variant &Chave)
{
    vex::platform::RequireSqlName(Tabela, QStringLiteral("Tabela"));
    vex::platform::RequireSqlNameList(Campo, QStringLiteral("Campo"));
    vex::platform::RequireSqlName(CampoChave, QStringLiteral("CampoChave"));
    auto query = NovaQueryXE();
    query->SQL.Add("SELECT " + Campo + " FROM " + Tabela + " WHERE " + CampoChave + " = :1");
    if (!Condicao.isEmpty())
        query->SQL.Add("AND (" + Condicao + ")");
    query->ParamByName(QStringLiteral("1")).SetValue(Chave);
    query->Open();
    return query;
}

} // namespace

std::unique_ptr<QImage> LogotipoEmpresa()
{
    // A report prints without a logo rather than fail: every error is swallowed.
    try {
        auto query = NovaQueryXE();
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

QString UsuarioAtual()
{
    auto query = NovaQueryXE(R"(select session_user "USER" from dual)");
    query->Open();
    return query->FieldByName("USER")->AsString();
}

Variant BuscaValor(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                   const QString &Condicao, const Variant &Chave)
{
    auto query = ConsultaPorChave(Tabela, Campo, CampoChave, Condicao, Chave);
    if (query->IsEmpty())
        return Variant();
    return Variant(query->FieldByNumber(0)->AsString());
}

std::unique_ptr<Params> BuscaValores(const QString &Tabela, const QString &Campo,
                                     const QString &CampoChave, const QString &Condicao,
                                     const Variant &Chave)
{
    auto query = ConsultaPorChave(Tabela, Campo, CampoChave, Condicao, Chave);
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
    vex::platform::RequireSqlName(Coluna, QStringLiteral("Coluna"));
    auto query = NovaQueryXE("SELECT " + Coluna + " FROM ORBEQ.CONFIG_ORBEQ");
    query->Open();
    if (query->IsEmpty())
        return Variant();
    return query->FieldByNumber(0)->Value();
}

Variant EmpresaAtual()
{
    auto query = NovaQueryXE("select pkg_orbeq.get_empresa() EMPRESA from dual");
    query->Open();
    return Variant(query->FieldByName("EMPRESA")->AsInteger());
}

double ProximoSequencial(const QString &Sequence)
{
    const QString nome = Sequence.trimmed();
    const QString mensagem = "Sequence " + nome + " não existe!";
    Variant valor;
    try {
        // The name is a value for the server to resolve, never part of the statement.
        auto query = NovaQueryXE("SELECT nextval(:1) SEQUENCIAL FROM DUAL");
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
    auto query = NovaQueryXE(R"(SELECT sysdate() "Data" FROM DUAL)");
    query->Open();
    return query->FieldByName("Data")->AsDateTime();
}

bool DadosAlterados(vex::platform::Dataset *DataSet)
{
    return vex::platform::RecordChanged(DataSet);
}

void LimpaClausulaIn(int Chave)
{
    auto query = NovaQueryXE("DELETE FROM ORBEQ.CLAUSULA_IN WHERE CHAVE = :Chave");
    query->ParamByName("Chave").SetAsInteger(Chave);
    query->ExecSQL();
}

void InsereClausulaIn(int Chave, const Variant &Valor)
{
    QString coluna;
    switch (Valor.GetType()) {
    // Order numbers and years come back from the server as 64-bit integers or exact decimals;
    // they are numbers all the same.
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
    auto query = NovaQueryXE();
    query->SQL.Add(QStringLiteral("INSERT INTO ORBEQ.CLAUSULA_IN ( CHAVE , "));
    query->SQL.Add(coluna);
    query->SQL.Add(QStringLiteral("VALUES ( :CHAVE , :DADOS )"));
    query->ParamByName("CHAVE").SetAsInteger(Chave);
    query->ParamByName("DADOS").SetValue(Valor);
    query->ExecSQL();
}
