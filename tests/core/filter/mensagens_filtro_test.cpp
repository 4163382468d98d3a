// What a user reads when typing a filter's values: each field of the list (a whole number, a
// decimal, a date, a text), compared with each input users type and confirmed, shows no server
// text, no English and no internal column name, in both filter dialogs.
#include "tests/core/filter/filtro_fixture.h"
#include "tests/core/filter/listas_filtro.h"
#include "tests/support/formulario_erro.h"
#include "tests/support/sonda_mensagens.h"

#include "core/dialogs/tf_filtro_global.h"
#include "core/dialogs/tf_filtro_global2.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace vex::test {
namespace {

using namespace vex::platform;

const char *const Campos[] = {"CODIGO", "PRECO", "CADASTRO", "DESCRICAO"};

// The comparison buttons of the first dialog ask their value in an input box; the typed value is
// compared and the filter confirmed.
TEST_F(FiltroTeste, ProbeOfTheCriterionButtons)
{
    ComFormularioDeErro erro;
    for (const char *campo : Campos) {
        for (auto botao : {&TF_FiltroGlobal::B_Igual, &TF_FiltroGlobal::B_Menor}) {
            for (const QString &entrada : EntradasHostis()) {
                SCOPED_TRACE(std::string(campo) + " " + entrada.toStdString());
                auto lista = MostraLista<ListaFiltro2>();
                DialogosGravados gravados;
                gravados.modal = [&](Form &form) {
                    auto *f = dynamic_cast<TF_FiltroGlobal *>(&form);
                    if (!f)
                        return int(mrCancel);
                    return form.RunModal([&](Form &) {
                        const auto itens = f->ListFieldWhere->findItems(QString::fromLatin1(campo),
                                                                        Qt::MatchExactly);
                        ASSERT_EQ(itens.size(), 1);
                        f->ListFieldWhere->setCurrentItem(itens.first());
                        gravados.respostas = {entrada};
                        (f->*botao)->click();
                        f->B_OK->click();
                        if (f->ModalResult() == mrNone)
                            f->B_Cancela->click();
                    });
                };
                lista->B_Filtro->click();
                EsperaSemDefeitos(gravados.mensagens, {QString::fromLatin1(campo)});
            }
        }
    }
}

// The second dialog's rows take their values in data-aware edits.
TEST_F(FiltroTeste, ProbeOfTheCriterionRows)
{
    ComFormularioDeErro erro;
    for (const char *campo : Campos) {
        for (const char *operador : {"IGUAL", "MENOR", "DENTRO"}) {
            for (const QString &entrada : EntradasHostis()) {
                SCOPED_TRACE(std::string(campo) + " " + operador + " " + entrada.toStdString());
                auto lista = MostraLista<ListaFiltro5>();
                DialogosGravados gravados;
                gravados.modal = [&](Form &form) {
                    auto *f = dynamic_cast<TF_FiltroGlobal2 *>(&form);
                    if (!f)
                        return int(mrCancel);
                    return form.RunModal([&](Form &) {
                        f->nbInsert->click();
                        Escolhe(f->DBComboBox1, QString::fromLatin1(campo));
                        Escolhe(f->DBComboBox2, QString::fromLatin1(operador));
                        f->DBEdit1->setFocus();
                        // Pasted, as a NUL only comes in from another program.
                        QApplication::clipboard()->setText(entrada);
                        QTest::keyClick(f->DBEdit1, Qt::Key_V, Qt::ControlModifier);
                        f->B_OK->click();
                        if (f->ModalResult() == mrNone)
                            f->B_Cancela->click();
                    });
                };
                lista->B_Filtro->click();
                EsperaSemDefeitos(gravados.mensagens, {QString::fromLatin1(campo)});
            }
        }
    }
}

} // namespace
} // namespace vex::test
