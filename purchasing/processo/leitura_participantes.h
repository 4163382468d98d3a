#pragma once
// What the participant slots of a purchase process read when they are shown, read once for all
// of them: the participants' rows, the payment conditions of their suppliers and the suppliers'
// BRC homologations. Each slot then opens on its own share, as if it had run its own statements.
#include "platform/db/pg_session.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace vex::platform {
class SharedRowsQuery;
}

// A supplier's latest BRC homologation as the detail form keeps it: its id when it is current
// ("Vigente", in any case), else 0.
int HomologacaoVigente(const QString &situacao, int id);

class LeituraParticipantes {
public:
    // Reads through `participante`, whose parameters hold the process (ANO_PROCESSO,
    // NUMERO_PROCESSO).
    explicit LeituraParticipantes(vex::platform::SharedRowsQuery &participante);

    // Slot n's rows as SqlFornecedor reads them.
    vex::platform::PgResult Participante(int n) const;
    // The payment conditions of a supplier (its code as text) as SqlPrazoPagamento reads them;
    // none when the supplier was not read.
    std::optional<vex::platform::PgResult> Prazos(const QString &fornecedor) const;
    // A supplier's BRC homologation as the detail form's check gives it (the id of a current one,
    // else 0); none when the supplier was not read.
    std::optional<int> Homologacao(const QString &fornecedor) const;

private:
    vex::platform::PgResult participantes_, prazos_;
    QHash<QString, std::vector<int>> linhasParticipante_, linhasPrazos_;
    QHash<QString, int> homologacoes_;
};
