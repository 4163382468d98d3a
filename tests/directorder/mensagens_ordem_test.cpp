// What the user of the direct order editor reads when the server refuses or is gone: each error
// a user can provoke from a cell is told in Portuguese, never in the server's words; a server
// stopped under the open editor is told as a lost connection, with the typed values kept; a NUL
// pasted into the justification is left out, and said.
#include "core_xe/shell/tglobal_library.h"
#include "directorder/ordem/tf_ordem_compra_direta.h"
#include "directorder/ordem/tf_ordem_compra_direta_detalhe.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/db_memo.h"
#include "tests/directorder/ordem_compra_direta_fixture.h"
#include "tests/support/sonda_mensagens.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QToolButton>

#include <libpq-fe.h>

#include <gtest/gtest.h>

using namespace vex::platform;
using vex::test::DefeitosDaMensagem;
using vex::test::DialogosGravados;
using Detalhe = TF_OrdemCompraDiretaDetalhe;

namespace {

const QString Perdida = QStringLiteral(
    "A conexão com o banco de dados foi perdida. Os valores digitados continuam na tela, mas não "
    "foram gravados.");

class MensagensOrdemTest : public vex::test::OrdemCompraDiretaTeste {
protected:
    void SetUp() override
    {
        OrdemCompraDiretaTeste::SetUp();
        // Errors go to the standard dialog, as in the library: the dialogs are recorded.
        dialogs.reset();
        Application::Instance().ClearOnException();
        InsereOrdem(301, "NULL", 0, 0, "trunc(sysdate()) + 5", 100);
        Admin("INSERT INTO orbeq_mat.pagamento_ordem (id_pagamento_ordem, ano_ordem_compra, "
              "numero_ordem_compra, codigo_forma_pagamento, valor_parcela, data_vencimento) "
              "VALUES (7, extract(year FROM current_date), 301, 1, 100, trunc(sysdate()) + 30) "
              "RETURNING 1");
        AbreLista();
        VaiPara(301);
    }

    // Opens order 301 in the editor through the list's Altera and works it.
    void NoEditor(DialogosGravados &gravados, const std::function<void(Detalhe &)> &passo)
    {
        bool aberto = false;
        gravados.modal = [&](Form &form) {
            if (!dynamic_cast<Detalhe *>(&form))
                return int(mrCancel);
            aberto = true;
            return form.RunModal([&](Form &f) { passo(static_cast<Detalhe &>(f)); });
        };
        lista->btnAltera->click();
        EXPECT_TRUE(aberto);
    }

    static void Cola(QWidget *campo, const QString &texto)
    {
        campo->setFocus(Qt::TabFocusReason);
        QApplication::clipboard()->setText(texto);
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
    }
};

} // namespace

// With the server gone under the open editor, saving says in Portuguese that the connection was
// lost (not libpq's text, not that it was never opened) and the typed value stays on screen; the
// editor can still be closed (nothing can be looked up or saved), and nothing crashes.
TEST_F(MensagensOrdemTest, ServerLostUnderTheOpenEditor)
{
    DialogosGravados gravados;
    NoEditor(gravados, [&](Detalhe &f) {
        f.PageControl1->setCurrentWidget(f.tsObservacao);
        Cola(f.edtJustificativa, QStringLiteral("TEXTO DIGITADO"));
        vex::test::SuiteDatabase::Get().Admin().Exec(
            "SELECT pg_terminate_backend(" +
            std::to_string(PQbackendPID(Global_Library->DBXConnection->Handle())) + ")");
        f.B_Grava->click();
        ASSERT_FALSE(gravados.mensagens.isEmpty());
        EXPECT_EQ(gravados.mensagens.last(), Perdida);
        EXPECT_EQ(f.MainTable->FieldByName("OBSERVACAO")->AsString(), "TEXTO DIGITADO");
        EXPECT_EQ(f.edtJustificativa->toPlainText(), "TEXTO DIGITADO");
        f.Close();
        EXPECT_NE(f.ModalResult(), mrNone) << "the editor closes";
    });
    lista->btnSair->click();
    for (const QString &mensagem : gravados.mensagens) {
        EXPECT_TRUE(mensagem == Perdida ||
                    mensagem == QStringLiteral("Dados alterados. Deseja gravar o registro?"))
            << mensagem.toStdString();
    }
    EXPECT_THROW(ConexaoXE(), DatabaseError);
    try {
        ConexaoXE();
    } catch (const DatabaseError &e) {
        EXPECT_EQ(e.SqlState(), "08006");
    }
}

// A NUL pasted into the justification (from another program) is left out, the user is told, and
// the text is saved whole around it.
TEST_F(MensagensOrdemTest, ControlCharactersPastedIntoTheJustificationAreLeftOut)
{
    DialogosGravados gravados;
    NoEditor(gravados, [&](Detalhe &f) {
        f.PageControl1->setCurrentWidget(f.tsObservacao);
        Cola(f.edtJustificativa, QStringLiteral("nul") + QChar(0) + QStringLiteral("x"));
        f.btnAlteraParcela->setFocus(Qt::TabFocusReason);
        f.B_Grava->click();
    });
    EXPECT_TRUE(gravados.mensagens.contains(QStringLiteral(
        "Caracteres de controle foram retirados do texto do campo \"Justificativa\".")))
        << gravados.mensagens.join('|').toStdString();
    EXPECT_EQ(
        Admin("SELECT observacao FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 301"),
        "nulx");
}

// The instalment cells: what a user types is taken, or refused in Portuguese naming the column,
// never with the server's text; a refused value is not written.
TEST_F(MensagensOrdemTest, InstalmentCellsSayWhatTheyRefuse)
{
    const struct {
        const char *rotulo;
        const char *coluna;
        const char *digitado;
        const char *mensagem; // nullptr: taken
        const char *gravado;  // the instalment's value on the server afterwards
    } casos[] = {
        {"valor com vírgula", "VALOR_PARCELA", "99,5", nullptr, "99.50"},
        {"valor com ponto", "VALOR_PARCELA", "98.25", nullptr, "98.25"},
        {"valor com milhar", "VALOR_PARCELA", "1.000,00", nullptr, "1000.00"},
        {"decimais demais", "VALOR_PARCELA", "10,125",
         "O campo \"Valor Parcela\" aceita no máximo 2 casas decimais (\"10,125\" tem mais).",
         "100.00"},
        {"grande demais", "VALOR_PARCELA", "123456789012345",
         "O valor 123456789012345 excede o limite do campo \"Valor Parcela\". O maior valor "
         "aceito é 9.999.999.999.999,99.",
         "100.00"},
        {"letras", "VALOR_PARCELA", "cem",
         "\"cem\" não é um número válido para o campo \"Valor Parcela\".", "100.00"},
        {"data impossível", "DATA_VENCIMENTO", "31/02/2030",
         "\"31/02/2030\" não é uma data válida para o campo \"Data Pagamento\".", "100.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.rotulo);
        Admin(
            "UPDATE orbeq_mat.pagamento_ordem SET valor_parcela = 100 WHERE id_pagamento_ordem = 7 "
            "RETURNING 1");
        DialogosGravados gravados;
        NoEditor(gravados, [&](Detalhe &f) {
            f.btnAlteraParcela->click();
            DBGrid *grade = f.gridParcelas;
            const QModelIndex celula =
                grade->Model()->index(0, grade->ColumnIndex(QString::fromLatin1(c.coluna)));
            grade->Model()->setData(celula, QString::fromUtf8(c.digitado), Qt::EditRole);
            if (f.Q_CondicaoPagamento->State() == dsEdit)
                f.Q_CondicaoPagamento->Post();
            f.Cancela();
            f.Close();
        });
        for (const QString &mensagem : gravados.mensagens)
            EXPECT_EQ(DefeitosDaMensagem(mensagem, {"VALOR_PARCELA", "DATA_VENCIMENTO"}),
                      QStringList())
                << mensagem.toStdString();
        if (c.mensagem)
            EXPECT_TRUE(gravados.mensagens.contains(QString::fromUtf8(c.mensagem)))
                << gravados.mensagens.join('|').toStdString();
        else
            EXPECT_EQ(gravados.mensagens, QStringList());
        EXPECT_EQ(Admin("SELECT valor_parcela FROM orbeq_mat.pagamento_ordem WHERE "
                        "id_pagamento_ordem = 7"),
                  c.gravado);
    }
}

// Every editable place of the editor, fed the inputs users type (the instalment grid open for
// changes): no message carries the server's text, English or an internal column name.
TEST_F(MensagensOrdemTest, ProbeOfTheEditor)
{
    DialogosGravados gravados;
    QStringList colunas;
    int lugares = 0;
    NoEditor(gravados, [&](Detalhe &f) {
        f.btnAlteraParcela->click();
        colunas = vex::test::ColunasDaJanela(f);
        lugares = vex::test::SondaJanela(f, vex::test::EntradasHostis(), [&] {
            // The order's values as stored, in edit as the editor holds it; the instalments open
            // for changes again.
            if (f.MainTable->State() == dsEdit)
                f.MainTable->Cancel();
            f.Altera();
            if (f.Q_CondicaoPagamento->State() == dsBrowse && f.gridParcelas->ReadOnly())
                f.btnAlteraParcela->click();
        });
        f.Cancela();
        f.Close();
    });
    EXPECT_GE(lugares, 10);
    for (const QString &mensagem : gravados.mensagens)
        EXPECT_EQ(DefeitosDaMensagem(mensagem, colunas), QStringList()) << mensagem.toStdString();
}
