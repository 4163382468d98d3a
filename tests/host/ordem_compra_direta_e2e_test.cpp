// Direct orders as a buyer handles them: the real libvexord.so loaded through vexhost's loader on
// the demo data, the order opened from the list or created with "Novo" and typed in as a user
// does; items added through the item editor, orders closed with "&Fechar" answered Yes, and the
// list located again.
#include "host/library_plugin.h"
#include "tests/host/sessao_host.h"
#include "tests/platform/ui/qstring_printer.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using vex::host::LibraryPlugin;
using vex::test::SuiteDatabase;

namespace {

class OrdemDiretaPeloHost : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(vex::test::CarregaDemo(), ""); }

    void TearDown() override { vex::test::DescarregaSemJanelas(plugin); }

    static std::string Valor(const std::string &sql) { return SuiteDatabase::Get().Admin().Value(sql); }

    // The list of company 1 shown through the library, as the login user.
    QWidget *AbreLista(const std::string &usuario)
    {
        plugin.Load(vex::test::BibliotecaVexord());
        plugin.DBSyncXE(vex::test::TextoConexaoXE(usuario, 1));
        plugin.ShowScreen("Ex_F_OrdemCompraDireta", false);
        return vex::test::JanelaVisivel("F_OrdemCompraDireta");
    }

    static int Coluna(QTableView *grade, const QString &titulo)
    {
        for (int coluna = 0; coluna < grade->model()->columnCount(); ++coluna)
            if (grade->model()->headerData(coluna, Qt::Horizontal).toString() == titulo)
                return coluna;
        return -1;
    }

    // The row of an order in the list's grid, -1 when it is not listed.
    static int Linha(QTableView *grade, const QString &documento)
    {
        const int coluna = Coluna(grade, "Documento");
        for (int linha = 0; linha < grade->model()->rowCount(); ++linha)
            if (grade->model()->index(linha, coluna).data().toString() == documento)
                return linha;
        return -1;
    }

    static QString Situacao(QTableView *grade, const QString &documento)
    {
        const int linha = Linha(grade, documento);
        return linha < 0 ? QString() : grade->model()->index(linha, Coluna(grade, "Situação")).data().toString();
    }

    // The list as `usuario` showing order `numero` pending, which is then closed through its
    // editor with only the closing question asked; the list, its grid and the order's document
    // are given back for what the test reads next.
    void FechaComo(const std::string &usuario, int numero, QWidget *&lista, QTableView *&grade,
                   QString &documento)
    {
        documento = QString::fromStdString(Valor(
            "SELECT numero_ordem FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = " + std::to_string(numero)));
        lista = AbreLista(usuario);
        ASSERT_NE(lista, nullptr);
        grade = lista->findChild<QTableView *>();
        ASSERT_EQ(Situacao(grade, documento), "Pendente");
        EXPECT_EQ(FechaPeloEditor(lista, documento),
                  QStringList{"Confirma o Fechamento da Ordem de Compra Direta?"});
    }

    // Opens the order from the list, closes it answering Yes to every question, and leaves the
    // editor; returns the texts of the questions and messages shown.
    static QStringList FechaPeloEditor(QWidget *lista, const QString &documento)
    {
        auto *grade = lista->findChild<QTableView *>();
        const int linha = Linha(grade, documento);
        if (linha < 0)
            return {"not listed"};
        grade->setCurrentIndex(grade->model()->index(linha, Coluna(grade, "Documento")));
        QStringList mostrados;
        bool fechou = false;
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, [&] {
            for (QWidget *janela : QApplication::topLevelWidgets()) {
                if (auto *pergunta = qobject_cast<QMessageBox *>(janela); pergunta && pergunta->isVisible()) {
                    mostrados << pergunta->text();
                    // The first button, Yes of a question or OK of a message.
                    pergunta->defaultButton()->click();
                    return;
                }
            }
            QWidget *editor = vex::test::JanelaVisivel("F_OrdemCompraDiretaDetalhe");
            if (!editor)
                return;
            // Queued: a modal question inside this handler would stop the timer.
            auto *botao = editor->findChild<QToolButton *>("B_FecharReabrir");
            if (!fechou) {
                fechou = true;
                QMetaObject::invokeMethod(botao, &QToolButton::click, Qt::QueuedConnection);
            } else if (botao->text() == "&Reabrir") {
                QMetaObject::invokeMethod(editor, &QWidget::close, Qt::QueuedConnection);
            }
        });
        espera.start(20);
        lista->findChild<QToolButton *>("btnAltera")->click();
        espera.stop();
        lista->findChild<QToolButton *>("btnLocaliza")->click();
        return mostrados;
    }

    // Puts the focus on a control of a window, as a user tabbing into it.
    static QWidget *Entra(QWidget *janela, const char *nome)
    {
        auto *campo = janela->findChild<QWidget *>(nome);
        if (!campo)
            return nullptr;
        campo->setFocus(Qt::TabFocusReason);
        QFocusEvent entrada(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &entrada);
        return campo;
    }

    // Types a text over what an edit or a memo of a window holds; the control keeps the focus.
    static QWidget *Escreve(QWidget *janela, const char *edit, const QString &texto)
    {
        QWidget *campo = Entra(janela, edit);
        if (!campo)
            return nullptr;
        if (auto *linha = qobject_cast<QLineEdit *>(campo))
            linha->selectAll();
        else if (auto *memo = qobject_cast<QPlainTextEdit *>(campo))
            memo->selectAll();
        QKeyEvent tecla(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, texto);
        QApplication::sendEvent(campo, &tecla);
        return campo;
    }

    // Types a text as Escreve does and leaves the control, as a user tabbing on.
    static void Digita(QWidget *janela, const char *edit, const QString &texto)
    {
        QWidget *campo = Escreve(janela, edit, texto);
        ASSERT_NE(campo, nullptr) << edit;
        QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(campo, &saida);
    }

    // Types a date key by key into a date box, which keeps the focus: the user's next click is
    // on a tool button, which takes none.
    static void DigitaData(QWidget *janela, const char *nome, const QString &data)
    {
        QWidget *campo = Entra(janela, nome);
        ASSERT_NE(campo, nullptr) << nome;
        QTest::keyClicks(campo, data);
    }

    // Shows a tab of the editor, as a user clicking it.
    static void Aba(QWidget *janela, const char *aba)
    {
        janela->findChild<QTabWidget *>("PageControl1")->setCurrentWidget(janela->findChild<QWidget *>(aba));
    }

    // Picks a row of a combo box by its text, as a user with the mouse.
    static void Escolhe(QWidget *janela, const char *combo, const QString &texto)
    {
        auto *caixa = janela->findChild<QComboBox *>(combo);
        ASSERT_NE(caixa, nullptr) << combo;
        const int linha = caixa->findText(texto);
        ASSERT_GE(linha, 0) << texto.toStdString();
        caixa->setCurrentIndex(linha);
        emit caixa->activated(linha);
    }

    static void Clica(QWidget *janela, const char *botao)
    {
        auto *b = janela->findChild<QToolButton *>(botao);
        ASSERT_NE(b, nullptr) << botao;
        b->click();
    }

    // One step of a user's session: when `janela` is the topmost of the order windows, `acao`
    // runs in it.
    struct Passo {
        const char *janela;
        std::function<void(QWidget *)> acao;
    };

    // Opens the order from the list and runs the steps, each once its window is on top; every
    // message box is answered with its first button. Returns the texts of the boxes shown, and
    // "steps left" when the editor closed before the last step.
    static QStringList NoEditor(QWidget *lista, const QString &documento, const std::vector<Passo> &passos)
    {
        auto *grade = lista->findChild<QTableView *>();
        const int linha = Linha(grade, documento);
        if (linha < 0)
            return {"not listed"};
        grade->setCurrentIndex(grade->model()->index(linha, Coluna(grade, "Documento")));
        return PeloBotao(lista, "btnAltera", passos);
    }

    // Clicks a button of the list that opens the editor ("btnNovo", "btnAltera") and runs the
    // steps as NoEditor does.
    static QStringList PeloBotao(QWidget *lista, const char *botao, const std::vector<Passo> &passos)
    {
        QStringList mostrados;
        size_t proximo = 0;
        int parado = 0;
        bool preso = false;
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, [&] {
            for (QWidget *janela : QApplication::topLevelWidgets()) {
                if (auto *pergunta = qobject_cast<QMessageBox *>(janela); pergunta && pergunta->isVisible()) {
                    mostrados << pergunta->text();
                    // Once stuck, No lets the windows go without saving.
                    QAbstractButton *resposta = pergunta->defaultButton();
                    for (QAbstractButton *botao : pergunta->buttons())
                        if (preso && pergunta->buttonRole(botao) == QMessageBox::NoRole)
                            resposta = botao;
                    resposta->click();
                    return;
                }
            }
            QWidget *topo = nullptr;
            for (const char *nome : {"F_OrdemCompraDiretaDetalheItemDistribuicao", "F_OrdemCompraDiretaDetalheItem",
                                     "F_OrdemCompraDiretaDetalhe"}) {
                if ((topo = vex::test::JanelaVisivel(nome)))
                    break;
            }
            if (topo && ++parado > 1500) {
                // Stuck for 30 seconds: the window on top is left, so that the test ends.
                mostrados << "stuck at step " + QString::number(proximo) + " in " + topo->objectName();
                ADD_FAILURE() << mostrados.join('\n').toStdString();
                parado = 0;
                preso = true;
                QMetaObject::invokeMethod(topo, &QWidget::close, Qt::QueuedConnection);
                return;
            }
            if (!topo || proximo >= passos.size() || topo->objectName() != passos[proximo].janela)
                return;
            parado = 0;
            // Queued: a modal window opened by the step would stop the timer.
            const Passo &passo = passos[proximo++];
            QMetaObject::invokeMethod(topo, [topo, &passo] { passo.acao(topo); }, Qt::QueuedConnection);
        });
        espera.start(20);
        lista->findChild<QToolButton *>(botao)->click();
        espera.stop();
        if (proximo < passos.size())
            mostrados << "steps left";
        lista->findChild<QToolButton *>("btnLocaliza")->click();
        return mostrados;
    }

    LibraryPlugin plugin;
};

// COMPRADOR1 adds to the pending order of paper a stock item, and a direct-application item
// charged to one cost line, through the order editor's item buttons, generates the instalments
// again and saves the order: both items and the line are in the database, with the order's new
// total.
TEST_F(OrdemDiretaPeloHost, ItemsAddedThroughTheItemEditorAreStored)
{
    const QString documento = QString::fromStdString(
        Valor("SELECT numero_ordem FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 12"));
    QWidget *lista = AbreLista("COMPRADOR1");
    ASSERT_NE(lista, nullptr);
    ASSERT_EQ(Situacao(lista->findChild<QTableView *>(), documento), "Pendente");
    const char *const Ordem = "F_OrdemCompraDiretaDetalhe";
    const char *const Item = "F_OrdemCompraDiretaDetalheItem";
    const char *const Distribuicao = "F_OrdemCompraDiretaDetalheItemDistribuicao";
    auto aplicacao = [](const QString &texto) {
        return [texto](QWidget *item) {
            for (QRadioButton *opcao : item->findChildren<QRadioButton *>())
                if (opcao->text() == texto)
                    opcao->click();
        };
    };
    const std::vector<Passo> passos = {
        {Ordem, [](QWidget *o) { Clica(o, "B_Adiciona"); }},
        {Item, aplicacao("Estoque")},
        {Item,
         [](QWidget *i) {
             Digita(i, "edtMaterial", "2002");
             Digita(i, "edtQuantidade", "3");
             Digita(i, "edtValorUnitario", "10");
             Clica(i, "B_Grava");
         }},
        {Ordem, [](QWidget *o) { Clica(o, "B_Adiciona"); }},
        {Item, aplicacao("Aplicação Direta")},
        {Item,
         [](QWidget *i) {
             Digita(i, "edtMaterial", "3002");
             Digita(i, "edtQuantidade", "4");
             Digita(i, "edtValorUnitario", "5");
             Clica(i, "B_Adiciona");
         }},
        {Distribuicao,
         [](QWidget *l) {
             Digita(l, "dbEmpenho", "3110103");
             Digita(l, "dbObjCusto", "103");
             Digita(l, "dbValor", "20");
             Clica(l, "B_Grava");
         }},
        {Item, [](QWidget *i) { Clica(i, "B_Grava"); }},
        // The instalments still add up to the old total: they are generated again.
        {Ordem, [](QWidget *o) { Clica(o, "btnGeraParcelas"); }},
        {Ordem, [](QWidget *o) { Clica(o, "B_Grava"); }},
    };
    EXPECT_EQ(NoEditor(lista, documento, passos), QStringList{"Deseja regerar as Parcelas?"});
    EXPECT_EQ(Valor("SELECT string_agg(codigo_material || '/' || tipo_aplicacao || '/' || trim_scale(quantidade) "
                    "|| '/' || trim_scale(valor_unitario) || '/' || trim_scale(valor_total), ',' "
                    "ORDER BY codigo_material) FROM orbeq_mat.item_compra WHERE numero_ordem_compra = 12"),
              "2002/E/3/10/30,3001/A/8/245/1960,3002/A/4/5/20");
    EXPECT_EQ(Valor("SELECT string_agg(c.codigo_empenho || '/' || c.codigo_objeto_custo || '/' || trim_scale(c.valor), "
                    "',') FROM orbeq_mat.item_compra_custo c JOIN orbeq_mat.item_compra i "
                    "ON i.id_item_compra = c.id_item_compra "
                    "WHERE i.numero_ordem_compra = 12 AND i.codigo_material = 3002"),
              "3110103/103/20");
    EXPECT_EQ(Valor("SELECT trim_scale(valor_total) FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 12"),
              "2010");
    EXPECT_EQ(Valor("SELECT trim_scale(sum(valor_parcela)) FROM orbeq_mat.pagamento_ordem "
                    "WHERE numero_ordem_compra = 12"),
              "2010");
    lista->close();
}

// COMPRADOR1 creates an emergency order through "Novo": he types the supplier, the category, the
// delivery place and the freight, adds a direct-application item with its cost line and picks
// "30/60 DIAS", which cannot make instalments before the forecast is given; he types the forecast
// and, the date box still focused, clicks "Regerar"; he types the justification the category asks
// for and, the memo still focused, clicks "Gravar" (tool buttons take no focus). The order is
// stored under the sequence's next number with what he typed, and its instalments follow the
// forecast.
TEST_F(OrdemDiretaPeloHost, ANewOrderTypedInTheEditorIsStored)
{
    const std::string numero = Valor("SELECT CASE WHEN is_called THEN last_value + 1 ELSE last_value END "
                                     "FROM orbeq_mat.sq_numero_ordem_compra");
    const std::string ano = Valor("SELECT to_char(sysdate(), 'YYYY')");
    const QString previsao = QString::fromStdString(Valor("SELECT to_char(trunc(sysdate()) + 12, 'DD/MM/YYYY')"));
    const QString justificativa = QStringLiteral("Rolamento da prensa 3 quebrou; reposição urgente.");
    QWidget *lista = AbreLista("COMPRADOR1");
    ASSERT_NE(lista, nullptr);
    const char *const Ordem = "F_OrdemCompraDiretaDetalhe";
    const char *const Item = "F_OrdemCompraDiretaDetalheItem";
    const char *const Distribuicao = "F_OrdemCompraDiretaDetalheItemDistribuicao";
    const std::vector<Passo> passos = {
        {Ordem,
         [&](QWidget *o) {
             Digita(o, "edtFornecedor", "3");
             Digita(o, "edtCategoria", "EMG");
             Aba(o, "tsEntrega");
             Digita(o, "edtLocalEntrega", "2");
             Digita(o, "edtValorFrete", "10");
             Aba(o, "tsItens");
             Clica(o, "B_Adiciona");
         }},
        {Item,
         [](QWidget *i) {
             Digita(i, "edtMaterial", "3002");
             Digita(i, "edtQuantidade", "4");
             Digita(i, "edtValorUnitario", "5");
             Clica(i, "B_Adiciona");
         }},
        {Distribuicao,
         [](QWidget *l) {
             Digita(l, "dbEmpenho", "3110103");
             Digita(l, "dbObjCusto", "103");
             Digita(l, "dbValor", "20");
             Clica(l, "B_Grava");
         }},
        {Item, [](QWidget *i) { Clica(i, "B_Grava"); }},
        {Ordem,
         [](QWidget *o) {
             Aba(o, "tsCondicoes");
             Escolhe(o, "cmbPrazoPagamento", "30/60 DIAS");
         }},
        {Ordem,
         [&](QWidget *o) {
             DigitaData(o, "edtPrevisaoEntrega", previsao);
             Clica(o, "btnGeraParcelas");
         }},
        {Ordem,
         [&](QWidget *o) {
             Aba(o, "tsObservacao");
             ASSERT_NE(Escreve(o, "edtJustificativa", justificativa), nullptr);
             Clica(o, "B_Grava");
         }},
    };
    EXPECT_EQ(PeloBotao(lista, "btnNovo", passos),
              (QStringList{"Esta mudança irá regerar as parcelas! Deseja prosseguir?",
                           "ATENÇÃO! É necessário informar o Prazo de Entrega na aba Entrega antes de Gerar as "
                           "Parcelas Pagamento. Por favor verifique."}));

    const std::string chave = " WHERE ano_ordem_compra = " + ano + " AND numero_ordem_compra = " + numero;
    EXPECT_EQ(Valor("SELECT sequencial_ordem_compra || '|' || numero_ordem || '|' || codigo_empresa || '|' || "
                    "codigo_fornecedor || '|' || id_categoria_compra_direta || '|' || sequencial_local_entrega || "
                    "'|' || trim_scale(frete) || '|' || trim_scale(valor_total) || '|' || "
                    "to_char(previsao_entrega, 'DD/MM/YYYY') || '|' || "
                    "(prazo_entrega = trunc(previsao_entrega - sysdate())) || '|' || id_condicao_pagamento_compra "
                    "|| '|' || usuario_criacao || '|' || direta || '|' || origem || '|' || workflow "
                    "FROM orbeq_mat.ordem_compra" + chave),
              numero + "|" + ano + "/" + numero + "|1|3|4|2|10|30|" + previsao.toStdString() +
                  "|true|4|COMPRADOR1|1|C|0");
    EXPECT_EQ(QString::fromStdString(Valor("SELECT observacao FROM orbeq_mat.ordem_compra" + chave)), justificativa);
    EXPECT_EQ(Valor("SELECT string_agg(i.codigo_material || '/' || i.tipo_aplicacao || '/' || trim_scale(i.quantidade) "
                    "|| '/' || trim_scale(i.valor_total) || '/' || c.codigo_empenho || '/' || "
                    "c.codigo_objeto_custo || '/' || trim_scale(c.valor), ',') FROM orbeq_mat.item_compra i "
                    "JOIN orbeq_mat.item_compra_custo c ON c.id_item_compra = i.id_item_compra" + chave),
              "3002/A/4/20/3110103/103/20");
    // 30 and 60 days after the forecast, moved off weekends and holidays.
    EXPECT_EQ(Valor("SELECT string_agg(trim_scale(valor_parcela) || '@' || to_char(data_vencimento, 'DD/MM/YYYY'), "
                    "',' ORDER BY data_vencimento) FROM orbeq_mat.pagamento_ordem" + chave),
              Valor("SELECT '15@' || to_char(pkg_financeiro.vencimento_prorrogado(1, trunc(sysdate()) + 42), "
                    "'DD/MM/YYYY') || ',15@' || to_char(pkg_financeiro.vencimento_prorrogado(1, trunc(sysdate()) + "
                    "72), 'DD/MM/YYYY')"));
    EXPECT_EQ(Situacao(lista->findChild<QTableView *>(), QString::fromStdString(ano + "/" + numero)), "Pendente");
    lista->close();
}

// COMPRADOR1 closes the grease order within his limit: approved at once and counted as sent,
// in the database and in the list after "Localiza".
TEST_F(OrdemDiretaPeloHost, AnOrderWithinTheBuyersLimitIsApprovedAtOnce)
{
    QWidget *lista = nullptr;
    QTableView *grade = nullptr;
    QString documento;
    ASSERT_NO_FATAL_FAILURE(FechaComo("COMPRADOR1", 20, lista, grade, documento));
    EXPECT_EQ(Valor("SELECT aprovado || '/' || enviada || '/' || workflow || '/' || situacao_compra "
                    "FROM orbeq_mat.v_ordem_compra_direta WHERE numero_ordem_compra = 20"),
              "S/1/0/Aguardando Recebimento");
    EXPECT_EQ(Valor("SELECT string_agg(aprovado || '/' || usuario, ',') FROM orbeq_mat.item_compra "
                    "WHERE numero_ordem_compra = 20"),
              "1/COMPRADOR1");
    EXPECT_EQ(Situacao(grade, documento), "Aguardando Recebimento");
    lista->close();
}

// COMPRADOR3 has neither a limit nor an approver entry: his closing sends the steel order to the
// workflow, whose approval the list then shows.
TEST_F(OrdemDiretaPeloHost, AnOrderBeyondTheBuyersLimitGoesToTheWorkflow)
{
    QWidget *lista = nullptr;
    QTableView *grade = nullptr;
    QString documento;
    ASSERT_NO_FATAL_FAILURE(FechaComo("COMPRADOR3", 21, lista, grade, documento));
    EXPECT_EQ(Valor("SELECT coalesce(aprovado, '-') || '/' || enviada || '/' || workflow || '/' || "
                    "situacao_compra FROM orbeq_mat.v_ordem_compra_direta WHERE numero_ordem_compra = 21"),
              "-/0/1/Liberado Aprovação");
    EXPECT_EQ(Situacao(grade, documento), "Liberado Aprovação");

    Valor("SELECT orbeq_ger.responde_workflow_teste(sequencial_ordem_compra, 'A', 'APROVADOR1') IS NULL "
          "FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 21");
    lista->findChild<QToolButton *>("btnLocaliza")->click();
    EXPECT_EQ(Situacao(grade, documento), "Aprovado");
    lista->close();
}

// COMPRADOR1 marks the approved orders and sends them: the approved order of the bearings is
// e-mailed, its "ORDEM_COMPRA.PDF" queued with the e-mail, and it is marked sent; every question
// is answered Yes and every printed order's preview closed without printing.
TEST_F(OrdemDiretaPeloHost, AnApprovedOrderIsEmailedWithItsPdf)
{
    const QString documento = QString::fromStdString(
        Valor("SELECT numero_ordem FROM orbeq_mat.ordem_compra WHERE numero_ordem_compra = 14"));
    const std::string chave = Valor("SELECT ano_ordem_compra || '' || numero_ordem_compra FROM "
                                    "orbeq_mat.ordem_compra WHERE numero_ordem_compra = 14");
    QWidget *lista = AbreLista("COMPRADOR1");
    ASSERT_NE(lista, nullptr);
    auto *grade = lista->findChild<QTableView *>();
    ASSERT_EQ(Situacao(grade, documento), "Aprovado");
    grade->setCurrentIndex(grade->model()->index(Linha(grade, documento), Coluna(grade, "Documento")));
    lista->findChild<QToolButton *>("b_SelecionarTodos")->click();
    bool enviou = false;
    QTimer espera;
    QObject::connect(&espera, &QTimer::timeout, [&] {
        for (QWidget *janela : QApplication::topLevelWidgets()) {
            if (auto *pergunta = qobject_cast<QMessageBox *>(janela); pergunta && pergunta->isVisible()) {
                pergunta->defaultButton()->click();
                return;
            }
        }
        if (QWidget *previa = vex::test::JanelaVisivel("CF_PreviewXE")) {
            QMetaObject::invokeMethod(previa, &QWidget::close, Qt::QueuedConnection);
            return;
        }
        QWidget *envio = vex::test::JanelaVisivel("F_OrdemCompraDiretaEnviar");
        if (!envio)
            return;
        if (!enviou) {
            enviou = true;
            QMetaObject::invokeMethod(envio->findChild<QToolButton *>("b_Enviar"), &QToolButton::click,
                                      Qt::QueuedConnection);
        } else {
            QMetaObject::invokeMethod(envio, &QWidget::close, Qt::QueuedConnection);
        }
    });
    espera.start(20);
    lista->findChild<QToolButton *>("btnEnviarOrdemCompra")->click();
    espera.stop();
    EXPECT_TRUE(enviou);
    EXPECT_EQ(Valor("SELECT count(*) FROM orbeq.notificacao n JOIN orbeq.notificacao_anexo a "
                    "ON a.id_notificacao = n.id_notificacao WHERE n.chave = '" + chave + "' AND "
                    "n.tabela = 'ORBEQ_MAT.ORDEM_COMPRA' AND a.nome_arquivo = 'ORDEM_COMPRA.PDF' AND "
                    "substr(a.anexo, 1, 4) = '%PDF'::bytea"),
              "1");
    EXPECT_EQ(Valor("SELECT enviada || '/' || (data_envio = trunc(sysdate())) FROM orbeq_mat.ordem_compra "
                    "WHERE numero_ordem_compra = 14"),
              "1/true");
    lista->close();
}

} // namespace
