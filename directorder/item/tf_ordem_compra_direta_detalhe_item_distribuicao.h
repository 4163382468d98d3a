#pragma once
// The editor of one cost line of a direct-application item ("Distribuição Financeira"): its
// value, its account (a commitment account, or a ledger account under the unified chart of
// accounts) and its cost object. The item editor creates it without an owner, binds its edits to
// its own cost-line dataset and frees it; the rules that run before a line is posted are that
// dataset's, in the item editor.
#include "core_xe/bases/tcf_detail_grid_xe.h"

class QGroupBox;
class QLabel;

namespace vex::platform {
class DataSource;
class DBEdit;
class DBText;
class Query;
} // namespace vex::platform

class TF_OrdemCompraDiretaDetalheItem;

class TF_OrdemCompraDiretaDetalheItemDistribuicao : public TCF_DetailGridXE {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDiretaDetalheItemDistribuicao(TF_OrdemCompraDiretaDetalheItem *item);
    ~TF_OrdemCompraDiretaDetalheItemDistribuicao() override;

    // components
    vex::platform::DBText *txtDistribuido;
    vex::platform::DBText *txtADistribuir;
    vex::platform::DBEdit *dbValor;
    QGroupBox *gbDestino;
    QLabel *lblEmpenho;
    vex::platform::DBEdit *dbEmpenho;
    QToolButton *b_Empenho;
    vex::platform::DBText *txtDescricaoEmpenho;
    vex::platform::DBEdit *dbObjCusto;
    QToolButton *b_ObjCusto;
    vex::platform::DBText *txtDescricaoObjeto;
    vex::platform::Query *Q_ContaContabil;

    // Form state, refreshed on every show.
    int Empresa = 0;
    int plano_contas_unificado = 0;

    // Binds the totals labels and the line's edits to the item editor's data sources.
    void Liga(vex::platform::DataSource *totais, vex::platform::DataSource *linhas);
    // Re-reads the account facts for the line's company and sets the cost-object edit.
    void verifica_conta_contabil(double codigo_empenho);

    // Saves the line; a save that would undo another session's change of it is refused.
    void GravaRegistro() override;

    // handlers
    void FormShow() override;
    void dbEmpenhoExit();
    void b_EmpenhoClick();
    void dbObjCustoExit();
    void b_ObjCustoClick();
    void B_NovoLinhaClick();

private:
    bool Editando() const;
    void BloqueiaObjeto(bool bloqueado);
    TF_OrdemCompraDiretaDetalheItem *item_;
};

extern TF_OrdemCompraDiretaDetalheItemDistribuicao *F_OrdemCompraDiretaDetalheItemDistribuicao;
