#pragma once
// The materials query of a purchase process: one row per material with one group of columns per
// participant slot ("VALOR_TOTAL_3"), the lowest converted total that is not 0, the lowest slot
// that won the material and each slot's distance from the lowest total in percent. The server
// reads the materials and the quotation rows narrow; the slots' columns are filled here, as the
// grouping of one wide row per quotation row would give them.
#include "platform/db/pivot_query.h"

class QueryMaterialCotacao : public vex::platform::PivotQuery {
    Q_OBJECT
public:
    explicit QueryMaterialCotacao(QObject *parent = nullptr);

    // The statements for the process's number of participants (0 or more). With participants the
    // parameters are :ano_processo, :numero_processo, :data_base and :converter; without, the
    // first two.
    void MontaParaParticipantes(int participantes);

protected:
    void SlotsRead() override;
};
