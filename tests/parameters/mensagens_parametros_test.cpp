// What the user of the parameters editor reads while typing: every editable place of every tab,
// fed the inputs users type, shows no server text, no English and no internal column name; the
// days of the cancellation of pending requests show what the row holds.
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_spin_edit.h"
#include "tests/parameters/editor_real_fixture.h"
#include "tests/support/formulario_erro.h"
#include "tests/support/sonda_mensagens.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>

using namespace vex::test;
using vex::platform::Variant;
namespace ui = vex::platform;

namespace {

// A stored row with every option on, so that the places that follow an option are open.
TEST_F(EditorParametrosReal, ProbeOfEveryTab)
{
    Armazena(1, "desconto_automatico_custo = 1, utiliza_notify_follow_up = 1, "
                "utiliza_processo_web = 1, monitorar_processa_compra = 1, reenviar_monitorar = 1, "
                "gerar_titulo_pagar_difal = 1, busca_tipo_imposto_difal = 'N', "
                "ressarcimento_automatico = 'G', utiliza_normativa_brc = 1, "
                "brc_controle_qualidade = 1, gera_reserva_preventiva = 1, "
                "cancelar_requisicao_automatic = 1, dias_requisicao = 5, gerar_ocorrencia = 1");
    Editor();
    ComFormularioDeErro erro;
    DialogosGravados fora;
    bool aberto = false;
    fora.modal = [&](ui::Form &form) {
        auto *e = dynamic_cast<TF_Parametros_Materiais_Detalhe *>(&form);
        if (!e)
            return int(ui::mrCancel);
        aberto = true;
        return form.RunModal([&](ui::Form &) {
            SondaSemDefeitos(
                *e,
                [&] {
                    // The row as stored, in edit as the editor holds it.
                    DesfazDados(*e);
                    DesfazDados(*lista);
                    lista->Q_Parametros->Edit();
                },
                40);
            DesfazDados(*e);
            DesfazDados(*lista);
            e->B_Sair->click();
        });
    };
    ASSERT_TRUE(lista->Q_Parametros->Locate("CODIGO_EMPRESA", ui::Variant(1)));
    lista->B_Altera->click();
    EXPECT_TRUE(aberto);
    EsperaSemDefeitos(fora.mensagens, {});
}

const QString PerguntaCancelamento = QStringLiteral(
    "As requisições não atendidas serão canceladas automaticamente a partir do próximo dia. "
    "Confirma a operação ?");
const QString DiasMaiorQueZero = QStringLiteral(
    "Informe os dados corretamente ! Informe o campo \"Dias\" maior que zero \"0\" !");

// Ticking the cancellation of pending requests on a row whose days are 0 or empty: the days spin
// shows what the row holds (never a 1 the row does not hold), so the save's refusal of the days
// matches the screen; one arrow up brings the row to 1 and the save passes.
TEST_F(EditorParametrosReal, CancellationDaysShowWhatTheRowHolds)
{
    const struct {
        const char *rotulo;
        Variant dias;
        const char *mostrado;
        bool seta; // the user presses the arrow up in the days spin
    } casos[] = {
        {"zero, saved as it is", Variant(0), "0", false},
        {"empty, saved as it is", Variant(), "", false},
        {"zero, one arrow up", Variant(0), "0", true},
        {"empty, one arrow up", Variant(), "", true},
    };
    TF_Parametros_Materiais_Detalhe &e = Editor();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rotulo);
        SuiteDatabase::Get().Admin().Exec("DELETE FROM orbeq_mat.parametro_materiais");
        NovaLinhaValida(1);
        Define("DIAS_REQUISICAO", c.dias);
        Define("DESC_HR_EXECUCAO_CANCELA_REQ", Variant(QStringLiteral("06:45")));
        e.FormShow();
        e.show();
        MostraControle(e.DBEdit20);
        e.activateWindow();
        QApplication::setActiveWindow(&e);
        dialogs->Expect(ui::Message::Confirmation, PerguntaCancelamento).Answer(ui::mrYes);
        e.DBCheckBox10->click();
        dialogs->Verify();
        ASSERT_TRUE(e.DBEdit20->isEnabled());
        EXPECT_EQ(e.DBEdit20->text(), QString::fromLatin1(c.mostrado));
        if (c.seta) {
            e.DBEdit20->setFocus();
            QTest::keyClick(e.DBEdit20, Qt::Key_Up);
            EXPECT_EQ(e.DBEdit20->text(), "1");
            EXPECT_EQ(Campo("DIAS_REQUISICAO"), "1");
        } else {
            dialogs->Expect(ui::Message::Information, DiasMaiorQueZero);
        }
        EXPECT_EQ(Grava(e), c.seta) << erros.join(u'\n').toStdString();
        dialogs->Verify();
        if (c.seta) {
            EXPECT_EQ(Armazenado(1, "dias_requisicao"), "1");
        }
        if (lista->Q_Parametros->State() != ui::dsBrowse)
            lista->Q_Parametros->Cancel();
        lista->Q_Parametros->CancelUpdates();
        e.hide();
    }
}

} // namespace
