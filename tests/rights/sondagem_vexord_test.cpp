// The rights probe over the screens of libvexord.so: the direct order list, the order editor with
// its item, cost-line and payment-data forms, and the sending form, driven as a user without any
// right and as one without the update right, on orders of several states.
#include "core_xe/shell/exibe_formulario.h"
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe_pagamento_dados_bancarios.h"
#include "directorder/ordem/tf_ordem_compra_direta_enviar.h"
#include "directorder/vexord_biblioteca.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_grid_model.h"
#include "tests/rights/sondagem_xe.h"

namespace vex::test {
namespace {

using vex::platform::DBGridModel;

class SondagemVexord : public Sondagem,
                       public ::testing::WithParamInterface<const TelaSondada *> {};

// The list on one of the demo's orders: the editor opens on it.
vex::platform::Form *ListaNaOrdem(int numero)
{
    CriaEExibeFormulario(F_OrdemCompraDireta, 0);
    F_OrdemCompraDireta->MainTable->Locate(QStringLiteral("NUMERO_ORDEM_COMPRA"),
                                           vex::platform::Variant(numero));
    return F_OrdemCompraDireta;
}

// The sending form on an approved order ticked in the list, as "Enviar O.C." opens it.
vex::platform::Form *EnvioDaOrdem(int numero)
{
    ListaNaOrdem(numero);
    DBGridModel *modelo = F_OrdemCompraDireta->cxGridPrincipal->Model();
    modelo->setData(modelo->index(modelo->ViewRow(F_OrdemCompraDireta->MainTable->CurrentRow()),
                                  F_OrdemCompraDireta->cxGridPrincipal->ColumnIndex(
                                      QStringLiteral("SELECIONADO"))),
                    Qt::Checked, Qt::CheckStateRole);
    if (F_OrdemCompraDireta->contaSelecionados() != 1)
        return nullptr;
    F_OrdemCompraDireta->preparaClausulaEnvio();
    auto *envio = vex::platform::CreateForm<TF_OrdemCompraDiretaEnviar>(F_OrdemCompraDireta);
    envio->Lista = F_OrdemCompraDireta->MainTable;
    envio->AbreFornecedores();
    envio->Show();
    return envio;
}

// The supplier's payment preference and bank data, as the order editor opens it.
vex::platform::Form *DadosBancarios(int fornecedor)
{
    auto *form = vex::platform::Application::Instance().Own(
        vex::platform::CreateForm<TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios>());
    form->AbreFornecedor(vex::platform::Variant(fornecedor));
    form->Show();
    return form;
}

const TelaSondada Telas[] = {
    {"Compra Direta, pending order 20", [] { return ListaNaOrdem(20); }},
    {"Compra Direta, order 13 in approval", [] { return ListaNaOrdem(13); }},
    {"Compra Direta, order 17 approved and sent", [] { return ListaNaOrdem(17); }},
    {"Compra Direta, pending order 20, disabled buttons clicked", [] { return ListaNaOrdem(20); },
     true},
    {"Enviar O.C., order 14", [] { return EnvioDaOrdem(14); }},
    // Its direct-application item's cost line, as a user who may change it but add or remove
    // nothing; the order is not closed, which would keep its items from changing.
    {"Compra Direta, pending order 12, as a user who may only change",
     [] { return ListaNaOrdem(12); },
     false,
     {&SoAlteracao},
     {"TF_OrdemCompraDiretaDetalheItem", "TF_OrdemCompraDiretaDetalheItemDistribuicao"},
     {"B_FecharReabrir"}},
    {"Preferência de Pagamento e Dados Bancários, supplier 8", [] { return DadosBancarios(8); }},
};

TEST_P(SondagemVexord, WritesNothingTheRightsForbid)
{
    ExploraComoCadaUsuario(*GetParam(), BibliotecaXE());
}

INSTANTIATE_TEST_SUITE_P(Telas, SondagemVexord, ::testing::ValuesIn(Linhas(Telas)));

} // namespace
} // namespace vex::test
