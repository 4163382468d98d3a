// Participant panels built as they come into view: a panel built after the showing shows what
// the showing writes on a panel built before it, whatever the process's state; the focus moves
// through the panels in slot order whichever was built first.
#include "platform/ui/db_grid.h"
#include "tests/purchasing/comum/cotacao_detalhe_fixture.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

#include <functional>
#include <map>

using namespace vex::test;
using vex::platform::Message;

namespace {

constexpr int Participantes = 6;

// What a panel's named controls show, control by control: texts, choices, enabling, visibility,
// colours, hints.
std::map<QString, QString> Retrato(const SlotFornecedor &s)
{
    std::map<QString, QString> retrato;
    QList<QWidget *> controles = s.pnlFornecedor->findChildren<QWidget *>();
    controles.prepend(s.pnlFornecedor);
    for (const QWidget *w : controles) {
        if (w->objectName().isEmpty())
            continue;
        QStringList v;
        v << QString::fromLatin1(w->metaObject()->className())
          << QStringLiteral("enabled=%1").arg(w->isEnabled())
          << QStringLiteral("hidden=%1").arg(w->isHidden())
          << QStringLiteral("tip=") + w->toolTip();
        for (QPalette::ColorRole papel : {QPalette::Window, QPalette::WindowText, QPalette::Base,
                                          QPalette::Button, QPalette::ButtonText})
            v << w->palette().color(papel).name();
        if (const auto *l = qobject_cast<const QLabel *>(w))
            v << l->text() << QString::number(l->pixmap().cacheKey() != 0);
        if (const auto *b = qobject_cast<const QAbstractButton *>(w))
            v << b->text() << QStringLiteral("checked=%1").arg(b->isChecked());
        if (const auto *e = qobject_cast<const QLineEdit *>(w))
            v << e->text() << QStringLiteral("ro=%1").arg(e->isReadOnly());
        if (const auto *e = qobject_cast<const QAbstractSpinBox *>(w))
            v << e->text();
        if (const auto *m = qobject_cast<const QPlainTextEdit *>(w))
            v << m->toPlainText();
        if (const auto *c = qobject_cast<const QComboBox *>(w)) {
            QStringList itens;
            for (int i = 0; i < c->count(); ++i)
                itens << c->itemText(i);
            v << itens.join(u'|') << QString::number(c->currentIndex());
        }
        if (const auto *g = qobject_cast<const vex::platform::DBGrid *>(w))
            v << QStringLiteral("gridro=%1").arg(g->ReadOnly());
        retrato[w->objectName()] = v.join(u';');
    }
    retrato[QStringLiteral("Tag")] = s.pnlFornecedor->property("Tag").toString();
    return retrato;
}

struct CasoPainel {
    const char *nome;
    int processo;
    // The process's state, written before the list opens.
    std::function<void(int)> prepara;
    // The buyer without the update right.
    bool somenteLeitura;
    // What the buyer does on the form before the last panel is built.
    std::function<void(TF_CotacaoCompraDetalhe &)> antes;
};

class PaineisCotacao : public CotacaoDetalheTeste {
protected:
    void Prepara(int numero)
    {
        NovoProcesso(numero, Participantes);
        Solicitacao(numero, numero * 10 + 1, 1);
        Solicitacao(numero, numero * 10 + 2, 2);
        GeraLinhas(numero);
        // Participant 6 quoted a price, differently from the others.
        Preco(numero, Participantes, {1, "123.45", 0, "10"});
    }
    static std::string Participante(int numero, int ordem)
    {
        return " WHERE id_cotacao_compra = " + std::to_string(numero) +
               " AND ordem = " + std::to_string(ordem);
    }
};

TEST_F(PaineisCotacao, PanelBuiltLateShowsWhatTheShowingWrites)
{
    const CasoPainel casos[] = {
        {"quoting", 90, nullptr, false, nullptr},
        {"participantClosed", 91,
         [](int n) {
             Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1, tipo_frete = 'C'" +
                  Participante(n, Participantes));
         },
         false, nullptr},
        {"freightAndSendingType", 92,
         [](int n) {
             Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET tipo_frete = 'R', "
                  "enviou_proposta = 1, formato_envio = 'E'" +
                  Participante(n, Participantes));
         },
         false, nullptr},
        {"winnersDetermined", 93,
         [](int n) {
             Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 "
                  "WHERE id_cotacao_compra = " +
                  std::to_string(n));
             Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 "
                  "WHERE id_cotacao_compra_fornecedor = " +
                  IdParticipante(n, Participantes));
         },
         false, nullptr},
        {"readOnly", 94, nullptr, true, nullptr},
        {"afterAParticipantChange", 95,
         [](int n) {
             Exec("DELETE FROM orbeq_mat.cotacao_compra_material WHERE "
                  "id_cotacao_compra_fornecedor = " +
                  IdParticipante(n, Participantes));
         },
         false,
         [](TF_CotacaoCompraDetalhe &f) {
             // Another user's participant joins; the form reads the process again.
             Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1" +
                  Participante(95, Participantes));
             f.B_Localiza->click();
         }},
        {"afterAWinnerChange", 96,
         [](int n) {
             Exec("UPDATE orbeq_mat.cotacao_compra_fornecedor SET encerrada = 1 "
                  "WHERE id_cotacao_compra = " +
                  std::to_string(n));
         },
         false,
         [](TF_CotacaoCompraDetalhe &f) {
             // The winners determined by another user: the next showing shows them.
             Exec("UPDATE orbeq_mat.cotacao_compra_material SET vencedor = 1 "
                  "WHERE id_cotacao_compra_fornecedor = " +
                  IdParticipante(96, 2));
             f.FormShow();
         }},
    };
    // Every process written before the list opens on them.
    for (const CasoPainel &c : casos) {
        Prepara(c.processo);
        if (c.prepara)
            c.prepara(c.processo);
    }
    for (const CasoPainel &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.somenteLeitura)
            Exec(std::string("INSERT INTO orbeq.direito_usuario (username, no_insert, no_update, "
                             "no_delete) VALUES ('") +
                 CompradorLista + "', 0, 1, 0)");
        std::map<QString, QString> tarde;
        ComDetalhe(c.processo, [&](TF_CotacaoCompraDetalhe &f) {
            QApplication::processEvents();
            if (c.antes)
                c.antes(f);
            // The last panel lies out of view: not built by the showing.
            const QString ultimo = QString::number(Participantes);
            ASSERT_NE(f.findChild<QWidget *>(QStringLiteral("pnlFornecedor_") + ultimo), nullptr);
            ASSERT_EQ(f.findChild<QWidget *>(QStringLiteral("cxGrid_") + ultimo), nullptr);
            // The first one, in view, is.
            ASSERT_NE(f.findChild<QWidget *>(QStringLiteral("cxGrid_1")), nullptr);
            SlotFornecedor *s = f.Slot(Participantes);
            ASSERT_NE(s, nullptr);
            ASSERT_TRUE(s->Completo());
            tarde = Retrato(*s);
        });
        ASSERT_FALSE(tarde.empty());
        // Opened again, every panel built: the showing writes on the panel what it writes on
        // every built one.
        ComDetalhe(c.processo, [&](TF_CotacaoCompraDetalhe &f) {
            QApplication::processEvents();
            const auto mostrado = Retrato(*f.Slot(Participantes));
            ASSERT_EQ(tarde.size(), mostrado.size());
            for (const auto &[nome, valor] : mostrado)
                EXPECT_EQ(tarde.at(nome).toStdString(), valor.toStdString()) << nome.toStdString();
        });
        // A new list and detail form for the next case, their panels not built yet.
        lista->Free();
        lista = nullptr;
        // The buyer's rights as they were.
        Exec(std::string("DELETE FROM orbeq.direito_usuario WHERE username = '") + CompradorLista +
             "'");
    }
}

// Scrolling builds the panels that come into view, complete and shown; the focus goes through
// the panels in slot order although the first ones were built before the others.
TEST_F(PaineisCotacao, ScrollingBuildsPanelsInSlotOrder)
{
    Prepara(97);
    ComDetalhe(97, [&](TF_CotacaoCompraDetalhe &f) {
        QApplication::processEvents();
        const QString ultimo = QStringLiteral("cxGrid_%1").arg(Participantes);
        ASSERT_EQ(f.findChild<QWidget *>(ultimo), nullptr);
        f.sbFornecedores->horizontalScrollBar()->setValue(
            f.sbFornecedores->horizontalScrollBar()->maximum());
        QApplication::processEvents();
        auto *grade = f.findChild<vex::platform::DBGrid *>(ultimo);
        ASSERT_NE(grade, nullptr);
        EXPECT_TRUE(grade->isVisible());
        EXPECT_EQ(grade->View()->model()->rowCount(), 2);
        for (int n = 1; n <= Participantes; ++n) {
            SCOPED_TRACE(n);
            const SlotFornecedor *s = f.Slot(n);
            ASSERT_TRUE(s->Completo());
            EXPECT_EQ(s->txtRazaoFornecedor->text().isEmpty(), false);
        }
        std::vector<int> ordem;
        const QWidget *w = &f;
        do {
            w = w->nextInFocusChain();
            for (int n = 1; n <= Participantes; ++n) {
                if (w->objectName() == QStringLiteral("edtLocalEntrega_%1").arg(n) ||
                    w->objectName() == QStringLiteral("btnEncerrarCotacao_%1").arg(n))
                    ordem.push_back(n);
            }
        } while (w != &f);
        ASSERT_EQ(ordem.size(), size_t(2 * Participantes));
        EXPECT_TRUE(std::is_sorted(ordem.begin(), ordem.end()));
    });
}

// The tab key goes on from the last panel built to the next one, built as the focus reaches the
// panel before it, as it went when every panel was built with the showing.
TEST_F(PaineisCotacao, TabGoesOnToThePanelAfterTheLastBuilt)
{
    Prepara(98);
    ComDetalhe(98, [&](TF_CotacaoCompraDetalhe &f) {
        QApplication::processEvents();
        QApplication::setActiveWindow(&f);
        f.activateWindow();
        int construidos = 0;
        while (f.findChild<QWidget *>(QStringLiteral("cxGrid_%1").arg(construidos + 1)))
            ++construidos;
        ASSERT_GE(construidos, 1);
        ASSERT_LT(construidos, Participantes);
        // The next panel's first control is the button of its title.
        const QString proximo = QStringLiteral("btnExcluiFornecedor_%1").arg(construidos + 1);
        ASSERT_EQ(f.findChild<QWidget *>(proximo), nullptr);
        auto *ultimo =
            f.findChild<QWidget *>(QStringLiteral("btnEncerrarCotacao_%1").arg(construidos));
        ASSERT_NE(ultimo, nullptr);
        ultimo->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(ultimo->hasFocus());
        // The next control the tab key reaches is the next panel's first.
        QWidget *seguinte = ultimo->nextInFocusChain();
        while (seguinte != ultimo && !(seguinte->focusPolicy() & Qt::TabFocus &&
                                       seguinte->isEnabled() && seguinte->isVisible()))
            seguinte = seguinte->nextInFocusChain();
        EXPECT_EQ(seguinte->objectName().toStdString(), proximo.toStdString());
    });
}

// Removing a material saves every participant's total again, the panels not built yet too: a
// participant whose sending-type box was never built keeps the sending format it has.
TEST_F(PaineisCotacao, TotalsSavedForPanelsNotBuilt)
{
    Prepara(99);
    Exec(
        "UPDATE orbeq_mat.cotacao_compra_fornecedor SET formato_envio = 'E', valor_total = 123.45" +
        Participante(99, Participantes));
    ComDetalhe(99, [&](TF_CotacaoCompraDetalhe &f) {
        QApplication::processEvents();
        ASSERT_EQ(f.findChild<QWidget *>(QStringLiteral("cxGrid_%1").arg(Participantes)), nullptr);
        // The first material, the one participant 6 priced, is removed.
        ASSERT_TRUE(
            f.Q_Material->Locate(QStringLiteral("CODIGO_MATERIAL"), vex::platform::Variant(1)));
        dialogs->Expect(Message::Confirmation, "Deseja excluir a solicitação?")
            .Answer(vex::platform::mrYes);
        f.b_ExcluiSolicitacao->click();
        dialogs->Verify();
        EXPECT_EQ(f.Q_Material->RecordCount(), 1);
    });
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u'\n').toStdString();
    const std::string ultimo =
        " FROM orbeq_mat.cotacao_compra_fornecedor" + Participante(99, Participantes);
    EXPECT_EQ(Valor("SELECT valor_total || '/' || formato_envio" + ultimo), "0.00/E");
}

} // namespace
