#include "parameters/linha_gravada.h"

#include "core/routines/sessao_biblioteca.h"
#include "parameters/sql_parametros_materiais.h"
#include "platform/db/field.h"
#include "platform/db/query.h"

#include <memory>

using namespace vex::platform;

QString VerificaLinhaGravada(Dataset &Linha)
{
    // A new row, also one whose first save failed, has nothing stored to compare.
    if (Linha.State() != dsEdit || Linha.GetUpdateStatus() == usInserted)
        return QString();
    const std::unique_ptr<Query> gravada = NovaQuerySessao(SqlParametrosGravados());
    gravada->ParamByName(QStringLiteral("ID_PARAMETRO_MATERIAIS"))
        .SetValue(Linha.FieldByName(QStringLiteral("ID_PARAMETRO_MATERIAIS"))->OldValue());
    gravada->Open();
    if (gravada->IsEmpty())
        return QStringLiteral(
            "ATENÇÃO! Estes Parâmetros foram excluídos por outro usuário. Por favor verifique.");
    // Every column the update writes must still hold what this session read.
    for (const ColunaParametro &coluna : ColunasParametros()) {
        const QString nome = QString::fromLatin1(coluna.nome);
        if (!MesmoValor(gravada->FieldByName(nome)->Value(), Linha.FieldByName(nome)->OldValue()))
            return QStringLiteral(
                "ATENÇÃO! Estes Parâmetros foram alterados por outro usuário! Por "
                "favor, saia e entre novamente nestes Parâmetros para Atualizar "
                "sua tela!");
    }
    return QString();
}
