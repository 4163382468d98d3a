// The parameters editor: every column of the row has its control on its tab, radios and checks
// store their codes, the two due-day controls share one column, and the editor answers the rule
// book with its own controls.
#include "parameters/tf_parametros_materiais_detalhe.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/db_check_box.h"
#include "platform/ui/db_combo_box.h"
#include "platform/ui/db_date_edit.h"
#include "platform/ui/db_edit.h"
#include "platform/ui/db_lookup_combo_box.h"
#include "platform/ui/db_memo.h"
#include "platform/ui/db_radio_group.h"
#include "platform/ui/db_spin_edit.h"
#include "platform/ui/db_text.h"
#include "tests/parameters/parametros_fixture.h"

#include <QFormLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <set>

using namespace vex::test;
using vex::platform::Message;
using vex::platform::Variant;
namespace ui = vex::platform;

namespace {

// The column a data-aware control shows, or "" for another widget.
QString ColunaDe(QWidget *w)
{
    // Each class is tried in turn and asked for its own DataField. A new kind of data-aware
    // control needs a branch here; without one Controles would drop it, and a column shown by that
    // control alone would fail EveryColumnHasItsControl.
    if (auto *c = dynamic_cast<ui::DBEdit *>(w))
        return c->DataField();
    if (auto *c = dynamic_cast<ui::DBCheckBox *>(w))
        return c->DataField();
    if (auto *c = dynamic_cast<ui::DBRadioGroup *>(w))
        return c->DataField();
    if (auto *c = dynamic_cast<ui::DBComboBox *>(w))
        return c->DataField();
    if (auto *c = dynamic_cast<ui::DBLookupComboBox *>(w))
        return c->DataField();
    if (auto *c = dynamic_cast<ui::DBDateEdit *>(w))
        return c->DataField();
    if (auto *c = dynamic_cast<ui::DBSpinEdit *>(w))
        return c->DataField();
    if (auto *c = dynamic_cast<ui::DBMemo *>(w))
        return c->DataField();
    if (auto *c = dynamic_cast<ui::DBText *>(w))
        return c->DataField();
    // Controles treats the empty text as "not a bound control", so a data-aware control with no
    // column set is passed over just like a plain label.
    return QString();
}

// The tab captions from the top tab to the page holding a widget, joined by '/'.
QString AbaDe(QWidget *w)
{
    QStringList abas;
    // The climb starts at the widget itself, so a tab page given directly also counts as its own
    // page.
    for (QWidget *p = w; p; p = p->parentWidget()) {
        QWidget *pai = p->parentWidget();
        // A QTabWidget keeps its pages in an inner stacked widget. The page's parent is that stack
        // and its grandparent is the tab widget, hence the extra parentWidget() step before the
        // cast.
        auto *abasPai = pai ? qobject_cast<QTabWidget *>(pai->parentWidget()) : nullptr;
        // indexOf answers -1 for a widget that is not a page, such as one belonging to the tab
        // bar. The climb meets the innermost page first, so captions are prepended: "Solicitação",
        // then "Geral", then "Compras" end as "Compras/Geral/Solicitação".
        if (abasPai && abasPai->indexOf(p) >= 0)
            abas.prepend(abasPai->tabText(abasPai->indexOf(p)));
    }
    // A widget outside the tabs gives an empty path.
    return abas.join(u'/');
}

// Columns of the row no control shows.
const std::set<QString> SemControle = {
    "ID_PARAMETRO_MATERIAIS",
    "SEQUENCIAL_ESPECIE_DEFAULT",
    "CODIGO_CONTA_CONTABIL_TIT",
    "SEQUENCIAL_ESPECIE_TITULO_TIT",
    "SEQUENCIAL_ESPECIE_TITULO_ADTO",
    "CODIGO_CONTA_CONTABIL_ADTO",
    "BRC_BLOQUEIO_RECEPCAO_SETOR",
    "BRC_BLOQUEIO_RECEPCAO_MOTIVO",
    "CONTA_CONTABIL_DIFAL",
    "ESPECIE_TITULO_ADTO_OC",
    "CONTA_CONTABIL_ADTO_OC",
    "SEQUENCIAL_ESPECIE_TITULO",
    "CODIGO_CONTA_CONTABIL",
    "SEQUENCIAL_CONTA_CORRENTE",
    "HR_EXECUCAO_RESERVA",
    "HR_EXECUCAO_CANCELAMENTO_REQ",
    "SEQUENCIAL_TABELA_PRECO_DEV",
    "SEQUENCIAL_CONDICAO_PAGTO_DEV",
    "VALOR_TOLERANCIA_PRAZO_PAGTO",
    "SEQUENCIA_EXPORTACAO_COMPRA",
    "VISUALIZA_SUGESTAO_COMPRA",
    "DEVOLUCAO_CONSIDERA_DESCONTO",
    "USUARIO_INVOICECARE",
    "SENHA_INVOICECARE",
    "EMAIL_INVOICECARE",
    "URL_INVOICECARE",
    "DIAS_VENCIMENTO_RESSARCIMENTO",
    "FORMATO_ASSUNTO_MAIL",
    "FORMATO_MENSAGEM_MAIL",
    "FORMATO_ASSUNTO_WEB",
    "FORMATO_MENSAGEM_WEB",
    "ASSUNTO_MAIL_ORDEM_COMPRA",
    "MENSAGEM_MAIL_ORDEM_COMPRA",
    "COMPRA_ATUALIZA_TABELA_PRECO",
};

// Adds to the shared fixture a way to reach the editor and to look up its controls by column.
// Editor() has to come first in a test, since it opens the list that the later steps write
// through.
class EditorParametrosTeste : public ParametrosTeste {
protected:
    TF_Parametros_Materiais_Detalhe &Editor()
    {
        // The list is opened once per test; a second call reuses the open one, so a row already
        // being edited is not lost.
        if (!lista)
            AbreLista();
        TF_Parametros_Materiais_Detalhe &e = *lista->Detalhe;
        // FormShow is called directly, so a test that leaves the window hidden still gets what the
        // handler prepares. Tests that click or look at the focus call show() as well.
        e.FormShow();
        return e;
    }

    // Every data-aware control of the editor with its column.
    std::multimap<QString, QWidget *> Controles(TF_Parametros_Materiais_Detalhe &e)
    {
        // A multimap, because one column can have several controls: DIAS_VENCIMENTO has two, and a
        // plain map would keep just one of them.
        std::multimap<QString, QWidget *> achados;
        // findChildren searches the whole tree, so controls on tabs that are not in view are found
        // too.
        for (QWidget *w : e.findChildren<QWidget *>()) {
            // The ranges bind to the configuration row, not to the parameters row.
            if (w->parentWidget() && w->parentWidget()->objectName().startsWith("grpFaixas"))
                continue;
            // Some range controls sit one container deeper than the group box, so the
            // grandparent's name is checked as well. Each parent is tested for null before its
            // name is read.
            if (w->parentWidget() && w->parentWidget()->parentWidget() &&
                w->parentWidget()->parentWidget()->objectName().startsWith("grpFaixas"))
                continue;
            const QString coluna = ColunaDe(w);
            // Upper case matches the keys to the catalogue query, which uses upper(column_name),
            // and to the names in SemControle.
            if (!coluna.isEmpty())
                achados.emplace(coluna.toUpper(), w);
        }
        return achados;
    }
};

// Every stored column is shown by a control, or is one the editor leaves to its handlers and to
// the list; every control shows a column of the row.
TEST_F(EditorParametrosTeste, EveryColumnHasItsControl)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    const auto controles = Controles(e);
    // The columns come from the database catalogue, not from a list kept here. A column added to
    // the table therefore fails this test until it gets a control or an entry in SemControle.
    const auto colunas = SuiteDatabase::Get().Admin().Rows(
        "SELECT upper(column_name) FROM information_schema.columns "
        "WHERE table_schema = 'orbeq_mat' AND table_name = 'parametro_materiais'");
    for (const auto &linha : colunas) {
        const QString coluna = QString::fromStdString(linha[0]);
        // The exceptions are consulted before the controls, so a name taken out of SemControle is
        // at once required to have a control.
        if (SemControle.count(coluna))
            continue;
        EXPECT_TRUE(controles.count(coluna) > 0) << coluna.toStdString();
    }
    // The opposite direction: a control bound to a misspelled or dropped column finds no field in
    // the list's query. EXPECT lets the loop go on, so one run names all such columns.
    for (const auto &[coluna, controle] : controles) {
        // The company picker and the barcode kind of the materials list bind to other datasets.
        if (controle == e.cmbEmpresa || controle == e.cmbTipoCodBarras)
            continue;
        EXPECT_NE(lista->Q_Parametros->FindField(coluna), nullptr) << coluna.toStdString();
    }
}

// Columns on the tabs the screen has them.
TEST_F(EditorParametrosTeste, ControlsStandOnTheirTabs)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    const auto controles = Controles(e);
    // Each path is written the way AbaDe builds it, outermost caption first.
    // "Compras/Geral/Cotação/Processo Web" thus stands for four tab widgets, one inside the other.
    const struct {
        const char *coluna;
        const char *aba;
    } casos[] = {
        {"PORTA_IMPRESSAO_ETIQUETAS", "Geral"},
        {"ID_MOTIVO_INATIVAR_ALTERACAO", "Geral"},
        {"TIPO_MOV_CANCEL_DEVOL_SAIDA", "Tipo Movimentação Estoque"},
        {"TP_MOV_OS_MANUT_INDUSTRIAL", "Tipo Movimentação Estoque"},
        {"PERCENTUAL_DESCONTO_CUSTO", "Custo Médio"},
        {"UTILIZA_ALCADA_MINIMO", "Alçada"},
        {"ALMOXARIFADO_RESERVA", "Requisições/Geral"},
        {"BLOQUEAR_REQUISI_ERRO_LEITURA", "Requisições/Geral"},
        {"DIAS_REQUISICAO", "Requisições/Cancelamento Automático de Requisições"},
        {"CODIGO_GRUPO_TENSAO", "Nota Energia Elétrica"},
        {"UTILIZA_NORMATIVA_BRC", "Normativa BRC"},
        {"CODIGO_BRC_BLOQ_REC_MOTIVO", "Normativa BRC/Recepção de Materiais Rastreados"},
        {"FORMATO_CONDICAO_PAGAMENTO", "Compras/Geral"},
        {"OBS_SOLICITACAO_AUTOMATICA", "Compras/Geral/Solicitação"},
        {"ID_AUTOTEXTO_COMPRAREPROVADA", "Compras/Geral/Solicitação"},
        {"TAMANHO_MAXIMO_ANEXO", "Compras/Geral/Cotação"},
        {"LINK_COTACAO_WEB", "Compras/Geral/Cotação/Formato E-Mail / Web"},
        {"URL_PROCESSO_WEB", "Compras/Geral/Cotação/Processo Web"},
        {"IMPRIME_PRAZO_PGTO_OC", "Compras/Geral/Ordem Compra"},
        {"HR_EXECUCAO_PRAZO_ENTREGA", "Compras/Geral/Follow-Up"},
        {"OBJETO_CUSTO_ADTO_OC", "Compras/Geral/Adiantamento"},
        {"EMAIL_DESTINATARIO_CC", "Compras/Monitoramento"},
        {"PERMITE_BAIXAR_DIVERGENCIA_NE", "Compras/Usuários"},
        {"ID_ESPECIE_COBRANCA_DEV", "Devolução"},
        {"ANTECIPA_VENCIMENTO_DIFAL", "DIFAL"},
        {"VENCIMENTO_PROXIMO_MES", "Ressarcimento"},
    };
    for (const auto &c : casos) {
        // With a multimap, find may return whichever entry has the key. That suits columns with
        // one control; DIAS_VENCIMENTO has two and is checked apart, below.
        const auto achado = controles.find(c.coluna);
        // The next line dereferences the iterator, so a missing control has to end the test here.
        ASSERT_NE(achado, controles.end()) << c.coluna;
        EXPECT_EQ(AbaDe(achado->second), c.aba) << c.coluna;
    }
    // Both due-day controls.
    QStringList abas;
    // equal_range yields all the controls of the column, so a third one, or two on the same tab,
    // would make the comparison below fail.
    const auto [inicio, fim] = controles.equal_range("DIAS_VENCIMENTO");
    for (auto i = inicio; i != fim; ++i)
        abas << AbaDe(i->second);
    // The controls come in the order of the widget tree, which says nothing about the tabs.
    // Sorting makes the comparison independent of it.
    abas.sort();
    EXPECT_EQ(abas, (QStringList{"Devolução", "Ressarcimento"}));
}

// On a laptop screen the editor fits with its tabs in view: each tab's page scrolls on its own.
TEST_F(EditorParametrosTeste, EachPageScrollsOnALowScreen)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    // The minimum hint is the least height the layout accepts. Pages that scroll keep their long
    // content out of that figure; a page laid out without its scroll area would push it up.
    EXPECT_LE(e.minimumSizeHint().height(), 600);
    for (int aba = 0; aba < e.PageControl1->count(); ++aba) {
        SCOPED_TRACE(e.PageControl1->tabText(aba).toStdString());
        // Only a direct child counts, so a scroll area of the same name on an inner tab's page
        // cannot pass for the outer page's own.
        auto *rolagem = e.PageControl1->widget(aba)->findChild<QScrollArea *>(
            QStringLiteral("sbConteudo"), Qt::FindDirectChildrenOnly);
        ASSERT_NE(rolagem, nullptr);
        // A resizable scroll area stretches its content to the space there is. Without this the
        // content would keep its own size when the window grows.
        EXPECT_TRUE(rolagem->widgetResizable());
    }
}

// The caption and the tabs in their order.
TEST_F(EditorParametrosTeste, CaptionAndTabsInOrder)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    EXPECT_EQ(e.windowTitle(), "Detalhes de Parâmetros do Módulo Suprimentos");
    QStringList abas;
    for (int i = 0; i < e.PageControl1->count(); ++i)
        abas << e.PageControl1->tabText(i);
    // Whole lists are compared, so a missing, additional or moved tab fails as well as a changed
    // caption.
    EXPECT_EQ(abas, (QStringList{"Geral", "Tipo Movimentação Estoque", "Custo Médio", "Alçada",
                                 "Requisições", "Nota Energia Elétrica", "Normativa BRC", "Compras",
                                 "Devolução", "DIFAL", "Ressarcimento"}));
    // Returns the captions one level below the page at a path. Aba takes the same slash-separated
    // paths that AbaDe returns.
    const auto internas = [&e](const char *caminho) {
        QStringList nomes;
        // The page's own tabs, inside the area it scrolls in.
        auto *abasInternas = e.Aba(caminho)->findChild<QTabWidget *>();
        // The pointer is part of the loop condition, so a page without inner tabs gives an empty
        // list and the comparison reports it.
        for (int i = 0; abasInternas && i < abasInternas->count(); ++i)
            nomes << abasInternas->tabText(i);
        return nomes;
    };
    EXPECT_EQ(internas("Requisições"),
              (QStringList{"Geral", "Cancelamento Automático de Requisições"}));
    EXPECT_EQ(internas("Normativa BRC"),
              (QStringList{"Configuração conversão Material para Produto",
                           "Recepção de Materiais Rastreados"}));
    EXPECT_EQ(internas("Compras"), (QStringList{"Geral", "Monitoramento", "Usuários"}));
    EXPECT_EQ(internas("Compras/Geral"),
              (QStringList{"Solicitação", "Cotação", "Ordem Compra", "Follow-Up", "Adiantamento"}));
    EXPECT_EQ(internas("Compras/Geral/Cotação"),
              (QStringList{"Formato E-Mail / Web", "Participantes", "Processo Web"}));
    // The caption of the exit-return cancelling type is shown.
    QWidget *fila = e.DBEdit12->parentWidget();
    // The form layout holds the edit's parent as the field of the row, not the edit itself. The
    // label is therefore looked up with that parent; asking with DBEdit12 would find none.
    auto *formulario = qobject_cast<QFormLayout *>(fila->parentWidget()->layout());
    ASSERT_NE(formulario, nullptr);
    auto *legenda = qobject_cast<QLabel *>(formulario->labelForField(fila));
    ASSERT_NE(legenda, nullptr);
    EXPECT_EQ(legenda->text(), "Cancelamento Dev. N. Saída");
}

// Each radio item stores its code, and a stored code shows its item.
TEST_F(EditorParametrosTeste, RadiosStoreTheirCodes)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    // Items and codes are matched by position: item i stores codigos[i]. In
    // rdgMetodoCalcPrazoEntregaOC, button 2 is "Data Envio da O.C." and stores "V".
    const struct {
        ui::DBRadioGroup *radio;
        const char *coluna;
        QStringList itens;
        QStringList codigos;
    } casos[] = {
        {e.rdgEmpenhoObjetoCompraDireta,
         "EMPENHO_OBJETO_COMPRA_DIRETA",
         {"Única", "Por Item"},
         {"U", "I"}},
        {e.rdgFormatoCondicaoPagamento,
         "FORMATO_CONDICAO_PAGAMENTO",
         {"Parcelas", "Prazo Pagamento em Dias"},
         {"0", "1"}},
        {e.rdgUnicaSolicitacao,
         "FORMA_GERA_SOLICITACAO_COMPRA",
         {"Enquanto Não Tiver Aprovada", "Enquanto Não Tiver Gerado O.C"},
         {"A", "O"}},
        {e.rdgPercentual, "TIPO_TOLERANCIA_PRAZO_PAGTO", {"Percentual", "Dias"}, {"P", "D"}},
        {e.rdgMetodoCalcPrazoEntregaOC,
         "METODO_CALC_PRAZO_ENTREGA_OC",
         {"Data Emissão da O.C.", "Data Aprovação da O.C.", "Data Envio da O.C."},
         {"E", "A", "V"}},
        {e.rdgImprimePrazoPgtoOC,
         "IMPRIME_PRAZO_PGTO_OC",
         {"Por Data Vencimento", "Por Dias Vencimento"},
         {"D", "P"}},
        {e.RdG_BuscaTipoImpostoDifal,
         "BUSCA_TIPO_IMPOSTO_DIFAL",
         {"Nota Entrada", "Parametrizado"},
         {"N", "P"}},
        {e.rdgFatoGeradorVencimentoDifal,
         "FATO_GERADOR_VENCIMENTO_DIFAL",
         {"Competência", "Data Pagamento"},
         {"C", "P"}},
        {e.RdG_RessarcimentoAutomatico,
         "RESSARCIMENTO_AUTOMATICO",
         {"Não Gerar", "Perguntar", "Gerar Automaticamente"},
         {"N", "P", "G"}},
    };
    // The clicks below write into the pending row, so the row has to be started before them.
    NovaLinhaValida();
    e.show();
    // The radios that follow a switch are offered with it on.
    Define("UNICA_SOLICITACAO_COMPRA_MAT", Variant(1));
    // Qt ignores click() on a disabled button. With the switches off, the dependent radios would
    // keep their old code and the test would fail for the wrong reason.
    Define("GERAR_TITULO_PAGAR_DIFAL", Variant(1));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        EXPECT_EQ(c.radio->Items(), c.itens);
        for (int i = 0; i < c.codigos.size(); ++i) {
            // A click takes the same path as the user's; the field is read straight after it, with
            // no save in between.
            c.radio->Button(i)->click();
            EXPECT_EQ(lista->Q_Parametros->FieldByName(c.coluna)->AsString(), c.codigos[i]);
        }
        // Goes backwards from the last item, which the clicks left chosen. After the first write,
        // each one changes the code, so the radio has to move: with three items the order is 2, 1,
        // 0.
        for (int i = c.codigos.size() - 1; i >= 0; --i) {
            Define(c.coluna, Variant(c.codigos[i]));
            EXPECT_EQ(c.radio->ItemIndex(), i);
        }
    }
}

// Every check stores 1 ticked and 0 not, and an empty flag shows unticked.
TEST_F(EditorParametrosTeste, ChecksStoreOneAndZero)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    NovaLinhaValida();
    e.show();
    // Counts the boxes really tested, so the test cannot pass with a loop that skipped everything.
    int caixas = 0;
    for (auto *caixa : e.findChildren<ui::DBCheckBox *>()) {
        // Boxes bound to another data source are left out, because their columns are not looked up
        // in the parameters row.
        if (caixa->GetDataSource() != lista->DS_Parametros)
            continue;
        const QString coluna = caixa->DataField();
        SCOPED_TRACE(coluna.toStdString());
        // The requisition block is only offered while the barcode exit is on; the other boxes
        // that follow a switch are offered with it on.
        if (coluna == "BLOQUEAR_REQUISI_ERRO_LEITURA")
            e.HabilitaMateriaisCodBarras(true);
        // Maps a box's column to the column of the switch that enables it. GERAR_OCORRENCIA, for
        // one, needs PERMITE_ALTERAR_DEV_FINANCEIRA at 1, otherwise its clicks would have no
        // effect.
        const std::map<QString, const char *> chaves = {
            {"REENVIAR_MONITORAR", "MONITORAR_PROCESSA_COMPRA"},
            {"BRC_CONTROLE_QUALIDADE", "UTILIZA_NORMATIVA_BRC"},
            {"VENCIMENTO_PROXIMO_MES_DIFAL", "GERAR_TITULO_PAGAR_DIFAL"},
            {"ANTECIPA_VENCIMENTO_DIFAL", "GERAR_TITULO_PAGAR_DIFAL"},
            {"ABATIMENTO_TITULO_DEVOLUCAO", "PERMITE_ALTERAR_DEV_FINANCEIRA"},
            {"GERAR_TITULO_RECEBER", "PERMITE_ALTERAR_DEV_FINANCEIRA"},
            {"GERA_ADIANTAMENTO_DEVOLUCAO", "PERMITE_ALTERAR_DEV_FINANCEIRA"},
            {"GERAR_OCORRENCIA", "PERMITE_ALTERAR_DEV_FINANCEIRA"},
        };
        if (const auto chave = chaves.find(coluna); chave != chaves.end())
            Define(chave->second, Variant(1));
        // This box depends on a radio instead of a flag: button 2 is "Gerar Automaticamente",
        // stored as "G".
        if (coluna == "VENCIMENTO_PROXIMO_MES")
            e.RdG_RessarcimentoAutomatico->Button(2)->click();
        // Empties the column after the switches are set, so the first click ticks the box whatever
        // the row held before. VENCIMENTO_PROXIMO_MES_DIFAL, for example, starts a new row at 1,
        // and its first click would otherwise untick it.
        Define(coluna.toLatin1().constData(), Variant());
        EXPECT_FALSE(caixa->isChecked());
        // Ticking this box asks for confirmation inside click(), so the answer has to be queued
        // beforehand. One answer serves the two clicks, since unticking is expected to ask
        // nothing.
        if (coluna == "CANCELAR_REQUISICAO_AUTOMATIC")
            dialogs->Expect(Message::Confirmation, TextoPerguntaCancelamento()).Answer(ui::mrYes);
        caixa->click();
        EXPECT_EQ(lista->Q_Parametros->FieldByName(coluna)->AsString(), "1");
        caixa->click();
        // Unticking stores "0" and does not bring back the empty value the column had before the
        // first click.
        EXPECT_EQ(lista->Q_Parametros->FieldByName(coluna)->AsString(), "0");
        ++caixas;
    }
    EXPECT_GT(caixas, 0);
}

// "Dia Vencimento" and "Dias para Vencimento" show one column.
TEST_F(EditorParametrosTeste, DueDayControlsFollowEachOther)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    NovaLinhaValida();
    e.show();
    // Both controls are offered: the receivable title and the reimbursement are on.
    Define("PERMITE_ALTERAR_DEV_FINANCEIRA", Variant(1));
    // Button 2 is "Gerar Automaticamente", the item that turns the reimbursement on.
    e.RdG_RessarcimentoAutomatico->Button(2)->click();
    // The two controls stand on different tabs, so one of them is out of view at any time and must
    // still follow the other.
    e.PageControl1->setCurrentWidget(e.Aba("Ressarcimento"));
    e.SpE_DiaVencimento->setValue(15);
    // UpdateRecord hands the control's value to the field. The test calls it itself, since the
    // focus does not move away from the control here.
    e.SpE_DiaVencimento->UpdateRecord();
    EXPECT_EQ(lista->Q_Parametros->FieldByName("DIAS_VENCIMENTO")->AsInteger(), 15);
    EXPECT_EQ(e.edtDiasVencimento->text(), "15");
    // The selection makes the typed "20" replace the "15" shown; without it the digits would be
    // added to the old ones.
    e.edtDiasVencimento->selectAll();
    QTest::keyClicks(e.edtDiasVencimento, "20");
    e.edtDiasVencimento->UpdateRecord();
    EXPECT_EQ(e.SpE_DiaVencimento->value(), 20);
}

// What a new row shows: the defaults of the list, the company list and the two fixed lists.
TEST_F(EditorParametrosTeste, NewRowShowsItsDefaults)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    // Company 2 is used so that the picker has to show the row's company and cannot pass by just
    // showing the first one in its list.
    NovaLinhaValida(2);
    EXPECT_EQ(e.MainTable, lista->Q_Parametros);
    EXPECT_EQ(e.cmbEmpresa->Text(), "( 02) ALIMENTOS TESTE S.A.");
    // The same default is stored as "5.00", as the list's tests expect; the edit shows it without
    // decimals.
    EXPECT_EQ(e.edtTamanhoMaximoAnexo->text(), "5");
    EXPECT_EQ(e.rdgEmpenhoObjetoCompraDireta->Value(), "U");
    EXPECT_EQ(e.spnDiaVencimentoDifal->value(), 10);
    EXPECT_TRUE(e.ckbVencimentoProximoMesDifal->isChecked());
    EXPECT_EQ(e.cmbPortaImpressaoEtiquetas->Items(),
              (QStringList{"PRN", "LPT1", "LPT2", "COM1", "COM2", "COM3", "COM4"}));
    EXPECT_EQ(e.cmbPortaImpressaoEtiquetas->Text(), "PRN");
    EXPECT_EQ(e.cmbTipoLigacao->count(), 3);
    // The code is text and keeps its leading zero. The combo box shows the caption that belongs to
    // the code, not the code.
    Define("CODIGO_GRUPO_TENSAO", Variant("02"));
    EXPECT_EQ(e.cmbGrupoTensao->Text(), "Grupo B - Baixa Tensão");
    EXPECT_EQ(e.memObsSolicitacaoAutomatica->MaxLength(), 500);
    // Three characters allow sizes up to 999.
    EXPECT_EQ(e.edtTamanhoMaximoAnexo->maxLength(), 3);
    EXPECT_EQ(e.DBEdit20->minimum(), 1);
    EXPECT_EQ(e.spnDiaVencimentoDifal->minimum(), 1);
    // The range is that of a day of the month, and the default of 10 lies inside it.
    EXPECT_EQ(e.spnDiaVencimentoDifal->maximum(), 31);
}

// The rule book reads the editor's controls: the company by its key, the texts of the edits, the
// two captions; a DIFAL rule opens its tab and puts the focus on its control.
TEST_F(EditorParametrosTeste, AnswersTheRuleBookWithItsControls)
{
    TF_Parametros_Materiais_Detalhe &e = Editor();
    // From here on the list puts its questions to the real editor, so the save below is judged by
    // what these controls show.
    lista->Editor = &e;
    NovaLinhaValida(2);
    e.show();
    const EmpresaEditor empresa = e.EmpresaEscolhida();
    // The code and the name come apart: the picker's text "( 02) ALIMENTOS TESTE S.A." gives the
    // number 2 and the name without its prefix.
    EXPECT_EQ(empresa.Codigo.AsInteger(), 2);
    EXPECT_EQ(empresa.Nome, "ALIMENTOS TESTE S.A.");
    Define("REQUISICAO_SAIDA", Variant(4));
    EXPECT_EQ(e.TextoDaEdicao("REQUISICAO_SAIDA"), "4");
    // The warning expected below quotes this caption, so a change to the check box's text has to
    // be made in both places.
    EXPECT_EQ(e.LegendaDaCaixa("GERAR_TITULO_PAGAR_DIFAL"),
              "Gerar Titulo a Pagar para o Diferencial de Alíquota");
    EXPECT_EQ(e.LegendaDaCaixa("VENCIMENTO_PROXIMO_MES_DIFAL"), "Vencimento no Próximo Mês");
    Define("DESC_AUTO_TEXTO_PROCESSO_WEB", Variant("AVISO"));
    EXPECT_EQ(e.TextoAutoTextoProcessoWeb(), "AVISO");

    Define("GERAR_TITULO_PAGAR_DIFAL", Variant(1));
    // Grava raises the warning while it runs, so the expectation has to be in place before the
    // call.
    dialogs->Expect(Message::Warning,
                    "Atenção! Ao marcar a opção \"Gerar Titulo a Pagar para o Diferencial de "
                    "Alíquota\", o Fornecedor torna-se obrigatório!");
    EXPECT_FALSE(Grava());
    // The refusal has to open the tab as well as set the focus, because a control on a page out of
    // view could not be seen by the user.
    EXPECT_EQ(e.PageControl1->currentWidget(), e.Aba("DIFAL"));
    // focusWidget() of the window remembers which child last asked for the focus, so the check
    // does not depend on the window being the active one.
    EXPECT_EQ(e.focusWidget(), e.Edt_CodigoFornecedorDifal);
    // A refused save must leave nothing in the table.
    EXPECT_EQ(Contagem("SELECT count(*) FROM orbeq_mat.parametro_materiais"), 0);
}

} // namespace
