/*
 * Gives the library its database helpers: apart from the change check, each routine hands its
 * arguments to one shared SessionRoutines object and returns the answer, converted in a few cases.
 * That object makes its queries through NovaQueryXE, which raises while the library's connection
 * is not open. No routine keeps a result between calls. An IN list takes two steps in order:
 * LimpaClausulaIn for the key, then InsereClausulaIn once per value.
 */
#include "core_xe/routines/u_orbeq7.h"

#include "core_xe/shell/tglobal_library.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/db/record_changed.h"
#include "platform/db/session_routines.h"

using vex::platform::DateTime;
using vex::platform::Params;
using vex::platform::Variant;

namespace {

// The routines both generations share, on the library's connection.
const vex::platform::SessionRoutines &Conexao()
{
    // Built on the first call and kept from then on. It is given the function that makes queries,
    // not a connection, so it stays usable after Conecta has closed and reopened the connection.
    static const vex::platform::SessionRoutines rotinas(
        NovaQueryXE, {"ORBEQ.CLAUSULA_IN", "CHAVE", "NUMERO", "DATA", "CARACTER"});
    return rotinas;
}

} // namespace

std::unique_ptr<QImage> LogotipoEmpresa()
{
    return Conexao().ImageOrNull(
        {QStringLiteral("SELECT LOGOTIPO FROM ORBEQ_FIS.EMPRESA"),
         QStringLiteral(" WHERE CODIGO_EMPRESA = pkg_orbeq.get_empresa()")},
        QStringLiteral("LOGOTIPO"));
}

QString UsuarioAtual()
{
    return Conexao().SessionUser();
}

Variant BuscaValor(const QString &Tabela, const QString &Campo, const QString &CampoChave,
                   const QString &Condicao, const Variant &Chave)
{
    auto query = Conexao().OpenKeyLookup(Tabela, Campo, CampoChave, Condicao, Chave,
                                         vex::platform::SessionRoutines::KeyBinding::OwnType);
    // The value as text in the process's formats, as the callers compare and show it.
    return query->IsEmpty() ? Variant() : Variant(query->FieldByNumber(0)->AsString());
}

std::unique_ptr<Params> BuscaValores(const QString &Tabela, const QString &Campo,
                                     const QString &CampoChave, const QString &Condicao,
                                     const Variant &Chave)
{
    return Conexao().LookupAsParams(Tabela, Campo, CampoChave, Condicao, Chave);
}

Variant ValorConfig(const QString &Coluna)
{
    return Conexao().ColumnValue(QStringLiteral("ORBEQ.CONFIG_ORBEQ"), Coluna);
}

Variant EmpresaAtual()
{
    const Variant empresa =
        Conexao().FirstValue("select pkg_orbeq.get_empresa() EMPRESA from dual");
    return Variant(empresa.AsInteger());
}

double ProximoSequencial(const QString &Sequence)
{
    return Conexao().NextSequenceValue(Sequence);
}

DateTime DataServidor()
{
    return Conexao().ServerDateTime();
}

bool DadosAlterados(vex::platform::Dataset *DataSet)
{
    // Works on the given dataset alone, without Conexao(), so it needs no query factory.
    return vex::platform::RecordChanged(DataSet);
}

void LimpaClausulaIn(int Chave)
{
    Conexao().ClearInList(Chave);
}

void InsereClausulaIn(int Chave, const Variant &Valor)
{
    Conexao().InsertInList(Chave, Valor);
}
