// What the user of the direct order reads while typing into its item editor, the item's cost
// lines and the supplier's payment data: every editable place fed the inputs users type shows no
// server text, no English and no internal column name.
#include "directorder/item/tf_ordem_compra_direta_detalhe_item.h"
#include "directorder/item/tf_ordem_compra_direta_detalhe_item_distribuicao.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe_pagamento_dados_bancarios.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "tests/directorder/itens_ordem_fixture.h"
#include "tests/support/sonda_mensagens.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::DesfazDados;
using vex::test::DialogosGravados;
using vex::test::EsperaSemDefeitos;
using vex::test::SondaPagamentoModal;
using vex::test::SondaSemDefeitos;

namespace {

using Item = TF_OrdemCompraDiretaDetalheItem;
using Linha = TF_OrdemCompraDiretaDetalheItemDistribuicao;
using Pagamento = TF_OrdemCompraDiretaDetalhePagamentoDadosBancarios;

class MensagensItensTest : public vex::test::ItensOrdemTeste {
protected:
    void SetUp() override
    {
        ItensOrdemTeste::SetUp();
        // Errors go to the standard dialog, as in the library.
        Application::Instance().ClearOnException();
    }
};

// The item of a direct-application order and a new cost line of it.
TEST_F(MensagensItensTest, ProbeOfTheItemAndItsCostLine)
{
    NovaOrdem(311, 4);
    NovoItem(311, 7201, 100, "A");
    bool linha = false;
    NaOrdem(311, [&](Ordem &ordem) {
        AlteraItem(ordem, [&](Item &i) {
            const auto desfaz = [&] {
                // The item as stored, in edit as the editor holds it.
                DesfazDados(i);
                DesfazDados(*i.MainTable);
                if (i.MainTable->State() == dsBrowse)
                    i.MainTable->Edit();
            };
            SondaSemDefeitos(i, desfaz, 4);
            desfaz();
            DialogosGravados fora;
            fora.modal = [&](Form &form) {
                auto *l = dynamic_cast<Linha *>(&form);
                if (!l)
                    return int(mrCancel);
                linha = true;
                return form.RunModal([&](Form &) {
                    SondaSemDefeitos(
                        *l,
                        [&] {
                            DesfazDados(*l);
                            if (l->MainTable->State() == dsBrowse)
                                l->MainTable->Insert();
                        },
                        2);
                    l->Cancela();
                    l->Close();
                });
            };
            i.B_Adiciona->click();
            EXPECT_TRUE(linha) << fora.mensagens.join(u'|').toStdString();
            EsperaSemDefeitos(fora.mensagens, {});
            desfaz();
            i.vNaoValidarDistribuicao = true;
            i.Cancela();
            i.Close();
        });
    });
}

// The supplier's payment data by form of payment: the bank account, the Pix key.
TEST_F(MensagensItensTest, ProbeOfThePaymentData)
{
    Conecta(vex::test::CompradorOrdem);
    auto *form = CreateForm<Pagamento>();
    form->AbreFornecedor(Variant(10));
    SondaPagamentoModal(*form);
    form->Free();
}

} // namespace
