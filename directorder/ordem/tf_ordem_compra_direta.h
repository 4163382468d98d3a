#pragma once
// The list of direct purchase orders ("Compra Direta"): the orders of one company emitted in a
// period, which the user creates, opens, deletes and marks for sending. It owns the order rows
// that every other order screen edits.
#include "core_xe/bases/tcf_entry_grid_xe.h"

#include <functional>

class QComboBox;
class QDateEdit;

class TF_OrdemCompraDiretaDetalhe;

class TF_OrdemCompraDireta : public TCF_EntryGridXE {
    Q_OBJECT
public:
    explicit TF_OrdemCompraDireta(QWidget *owner = nullptr);

    // components
    QComboBox *cmbEmpresa;
    QDateEdit *edtDateInicial;
    QDateEdit *edtDateFinal;
    vex::platform::DBGrid *cxGridPrincipal;
    QToolButton *btnEnviarOrdemCompra;
    QToolButton *b_SelecionarTodos;
    QToolButton *b_DesmarcarTodos;
    QToolButton *b_InverterSelecao;
    vex::platform::Query *Q_Parametros;

    // The origin of the orders this list shows and creates ('C', "Cadastro").
    QString OrigemOrdemCompra;
    // The editor of one order, created with the list.
    TF_OrdemCompraDiretaDetalhe *Detalhe = nullptr;

    bool possuiItens(double anoOrdemCompra, double numeroOrdemCompra);
    bool ordemCompraExiste(double ano, double numero);
    // Marks (1) or unmarks (0) every row the grid's filter passes that may be marked.
    void SelecionaTodos(int selecao);
    // Flips the mark of every row the grid's filter passes that may take it.
    void InverterSelecao();
    // The marked rows the grid's filter passes.
    int contaSelecionados();
    // Keys 20 and 21 of the IN-list: the (number, year) pairs of the marked rows the grid's
    // filter passes, every group expanded.
    void preparaClausulaEnvio();
    // The text that refuses marking the current row, empty when it may be marked.
    QString motivoRecusaMarca();
    // The mark of the current row, set without entering the change log.
    void defineMarca(int marca);

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void B_LocalizaClick();
    void B_NovoClick();
    void B_AlteraClick();
    void B_ExcluiClick();
    void btnEnviarOrdemCompraClick();
    void cmbEmpresaChange(int indice);
    void MainTableAfterOpenOrdem();
    void MainTableAfterInsert();
    void MainTableBeforePost();

    // Gives the row being inserted the next free order number of the server's year; with
    // novoNumero it leaves its present number even when that looks free.
    void RenumeraOrdem(bool novoNumero = false);
    // The next value of the order sequence that no order of the year holds.
    double NumeroLivre(int ano);

private:
    // Gives each row the grid's filter passes, in the grid's order, the mark `novaMarca` returns
    // for its present one, when the row may take it; the current row stays.
    void MarcaLinhasFiltradas(const std::function<int(bool marcada)> &novaMarca);
    void CriaFiltro();
    void CriaGrade();
    void CriaRodape();
    bool podeMarcar();
};

extern TF_OrdemCompraDireta *F_OrdemCompraDireta;
