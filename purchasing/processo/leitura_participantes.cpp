#include "purchasing/processo/leitura_participantes.h"

#include "platform/db/shared_rows_query.h"
#include "purchasing/processo/sql_cotacao_compra_detalhe.h"

using namespace vex::platform;

namespace {

QString Texto(const PGresult *r, int linha, int coluna)
{
    return PQgetisnull(r, linha, coluna) ? QString()
                                         : QString::fromUtf8(PQgetvalue(r, linha, coluna));
}

// The rows of each key (the result's last column), in the result's order; a row whose first
// column is null only makes its key known.
QHash<QString, std::vector<int>> LinhasPorChave(const PGresult *r)
{
    QHash<QString, std::vector<int>> linhas;
    const int chave = PQnfields(r) - 1;
    for (int l = 0; l < PQntuples(r); ++l) {
        std::vector<int> &daChave = linhas[Texto(r, l, chave)];
        if (!PQgetisnull(r, l, 0))
            daChave.push_back(l);
    }
    return linhas;
}

} // namespace

int HomologacaoVigente(const QString &situacao, int id)
{
    return situacao.toUpper() == QStringLiteral("VIGENTE") ? id : 0;
}

LeituraParticipantes::LeituraParticipantes(SharedRowsQuery &participante)
    : participantes_(participante.ReadShared(SqlFornecedoresProcesso())),
      prazos_(participante.ReadShared(QString::fromUtf8(SqlPrazosPagamentoProcesso))),
      linhasParticipante_(LinhasPorChave(participantes_.get())),
      linhasPrazos_(LinhasPorChave(prazos_.get()))
{
    // A supplier's first homologation decides: a current one gives its id, any other 0.
    const PgResult h =
        participante.ReadShared(QString::fromUtf8(SqlFornecedoresHomologBRCProcesso));
    for (int l = 0; l < PQntuples(h.get()); ++l) {
        const QString fornecedor = Texto(h.get(), l, 0);
        if (homologacoes_.contains(fornecedor))
            continue;
        homologacoes_.insert(fornecedor,
                             HomologacaoVigente(Texto(h.get(), l, 1), Texto(h.get(), l, 2).toInt()));
    }
}

PgResult LeituraParticipantes::Participante(int n) const
{
    return ResultRows(participantes_.get(), PQnfields(participantes_.get()) - 1,
                      linhasParticipante_.value(QString::number(n)));
}

std::optional<PgResult> LeituraParticipantes::Prazos(const QString &fornecedor) const
{
    const auto linhas = linhasPrazos_.constFind(fornecedor);
    if (linhas == linhasPrazos_.cend())
        return std::nullopt;
    return ResultRows(prazos_.get(), PQnfields(prazos_.get()) - 1, *linhas);
}

std::optional<int> LeituraParticipantes::Homologacao(const QString &fornecedor) const
{
    // Every supplier of the process has its conditions' rows; one without a homologation has 0.
    if (!linhasPrazos_.contains(fornecedor))
        return std::nullopt;
    return homologacoes_.value(fornecedor, 0);
}
