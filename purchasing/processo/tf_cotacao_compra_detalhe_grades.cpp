// How the grids of the purchase process detail form behave: winner colours, hints, the write
// protection of the price columns while typing, saving the row on leaving a grid, the details of
// a material, and the captions kept level with the slot panels.
#include "core/routines/sessao_biblioteca.h"
#include "platform/db/field.h"
#include "platform/db/query.h"
#include "platform/ui/application.h"
#include "platform/ui/connect.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/dialog_service.h"
#include "purchasing/consulta/tf_cotacao_compra_ultimas_compras.h"
#include "purchasing/processo/grade_cotacao.h"
#include "purchasing/processo/tf_cotacao_compra_detalhe.h"

#include <QApplication>
#include <QBoxLayout>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStyle>
#include <vector>

using namespace vex::platform;

namespace {

const char *const SqlSolicitante = R"(
SELECT /*PRG# 7131*/ F.CODIGO_FUNCIONARIO || ' - ' || F.NOME "Solicitante"
  FROM ORBEQ_RH.FUNCIONARIO F
  JOIN ORBEQ_MAT.SOLICITACAO_COMPRA S ON S.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO
 WHERE S.ANO_PROCESSO = :ano_processo
   AND S.NUMERO_PROCESSO = :numero_processo
   AND S.CODIGO_MATERIAL = :codigo_material
)";

// The ten price columns of a participant.
const char *const ColunasPreco[] = {
    "QUANTIDADE_COMPRA", "UNIDADE_COMPRA", "VALOR_UNITARIO",  "VALOR_IMPOSTO",  "PERCENTUAL_ICMS",
    "TIPO_IMPOSTO",      "MARCA",          "VALOR_ACRESCIMO", "VALOR_DESCONTO", "VALOR_ICMS_ST",
};

QString Campo(const char *nome, int n)
{
    return QString::fromLatin1(nome) + u'_' + QString::number(n);
}

// A slot's winner field name, built once per slot number: it is looked up for every cell a slot
// grid paints or measures.
const QString &NomeVencedor(int n)
{
    static std::vector<QString> nomes;
    while (int(nomes.size()) <= n)
        nomes.push_back(Campo("VENCEDOR", int(nomes.size())));
    return nomes[size_t(n)];
}

void Aplica(const EstiloCelula &e, CellStyle &style)
{
    style.background = e.fundo;
    style.foreground = e.texto;
    style.font = e.fonte;
}

// A row whose write failed and is still to be written.
bool Pendente(const Dataset &materiais, int row)
{
    return materiais.UpdateStatusAt(row) != usUnmodified;
}

// Such a row shows red italic text over its colours in every grid.
void MarcaPendente(CellStyle &style)
{
    style.foreground = QColor(Qt::red);
    QFont fonte = style.font.value_or(QFont());
    fonte.setItalic(true);
    style.font = fonte;
}

// Typing in a grid's cells and the resizing of the slot panels reach the form.
class FiltroGrades : public QObject {
public:
    explicit FiltroGrades(TF_CotacaoCompraDetalhe *form) : QObject(form), form_(form) {}

    bool eventFilter(QObject *alvo, QEvent *evento) override
    {
        if (evento->type() == QEvent::KeyPress) {
            auto *w = qobject_cast<QWidget *>(alvo);
            const auto *tecla = static_cast<QKeyEvent *>(evento);
            if (w && !tecla->text().isEmpty() && tecla->text().at(0).isPrint() &&
                form_->isAncestorOf(w) && Grade(w))
                Application::Of(form_).Guard(form_, [this] { form_->cxGridForEditKeyPress(); });
        } else if (evento->type() == QEvent::Show && alvo == form_->pnlFornecedores) {
            form_->CompletaVisiveis();
        } else if (evento->type() == QEvent::Resize || evento->type() == QEvent::Move) {
            // The row of panels scrolled, resized or its view resized: the slots coming into
            // view are built.
            if (alvo == form_->pnlFornecedores || alvo == form_->sbFornecedores->viewport())
                form_->CompletaVisiveis();
            const int n = alvo->property("SlotFornecedor").toInt();
            if (n > 0 && evento->type() == QEvent::Resize)
                form_->pnlFornecedorResize(n);
            // A captioned control laid out anew (font, style, a slot shown) or the captions column
            // resized: the captions follow.
            auto *w = qobject_cast<QWidget *>(alvo);
            if (w && w->property("LegendaFornecedor").toBool() && form_->isAncestorOf(w))
                form_->NivelaLegendas();
        }
        return QObject::eventFilter(alvo, evento);
    }

private:
    bool Grade(QWidget *w) const
    {
        for (; w && w != form_; w = w->parentWidget()) {
            if (qobject_cast<DBGrid *>(w))
                return true;
        }
        return false;
    }

    TF_CotacaoCompraDetalhe *form_;
};

} // namespace

void TF_CotacaoCompraDetalhe::LigaGrades()
{
    qApp->installEventFilter(new FiltroGrades(this));
    Connect(qApp, &QApplication::focusChanged, this, [this](QWidget *antes, QWidget *depois) {
        const int grade = GradeDe(antes);
        if (grade >= 0 && GradeDe(depois) != grade)
            cxGridExit();
    });
    // The rows still to be written are marked in every grid; the material's name also carries a
    // red corner, which shows on the current row too.
    cxGridMaterial->OnGetCellStyle = [this](int row, int column, CellStyle &style) {
        Aplica(Padrao(), style);
        if (!Pendente(*Q_Material, row))
            return;
        MarcaPendente(style);
        if (column == 0)
            style.mark = QColor(Qt::red);
    };
    cxGridValorIdeal->OnGetCellStyle = [this](int row, int, CellStyle &style) {
        Aplica(Valor_Ideal(), style);
        if (Pendente(*Q_Material, row))
            MarcaPendente(style);
    };
    cxGridMaterial->SetHintTriggers(true, true);
    cxGridMaterial->OnGetHint = [this](int row, int column) { return HintGrade(0, row, column); };
    cxGridMaterial->Hints().SetHidePause(5000);
}

int TF_CotacaoCompraDetalhe::GradeDe(const QWidget *w) const
{
    for (; w; w = w->parentWidget()) {
        if (w == cxGridMaterial)
            return 0;
        for (const auto &[n, s] : slots_) {
            if (w == s.cxGrid)
                return n;
        }
    }
    return -1;
}

void TF_CotacaoCompraDetalhe::cxGridForStylesGetContentStyle(int n, int row, CellStyle &style)
{
    if (FConsultandoMaterial || !Q_Material->Active())
        return;
    const bool varios =
        Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
        Q_Parametros->FieldByName(QStringLiteral("PERMITE_VARIOS_VENCEDORES"))->AsInteger() != 0;
    if (n < 0)
        return;
    if (leituraCamposVencedor_ != Q_Material->OpenGeneration()) {
        leituraCamposVencedor_ = Q_Material->OpenGeneration();
        camposVencedorSlot_.clear();
        campoVencedor_ = nullptr;
    }
    if (camposVencedorSlot_.size() <= size_t(n))
        camposVencedorSlot_.resize(size_t(n) + 1);
    std::optional<const Field *> &achado = camposVencedorSlot_[size_t(n)];
    if (!achado)
        achado = Q_Material->FindField(NomeVencedor(n));
    const Field *proprio = *achado;
    if (!proprio)
        return;
    if (!campoVencedor_)
        campoVencedor_ = Q_Material->FieldByName(QStringLiteral("VENCEDOR"));
    const bool vencedora = LinhaVencedora(varios, Q_Material->ValueAt(row, proprio).AsInteger(),
                                          Q_Material->ValueAt(row, campoVencedor_).AsInteger(), n);
    std::optional<EstiloCelula> &estilo =
        estilosParticipante_[size_t((n % 2 == 1 ? 0 : 2) + (vencedora ? 1 : 0))];
    if (!estilo)
        estilo = EstiloParticipante(n, vencedora);
    Aplica(*estilo, style);
    if (Pendente(*Q_Material, row))
        MarcaPendente(style);
}

void TF_CotacaoCompraDetalhe::AtualizaBotoesVencedor()
{
    const bool varios =
        Q_Parametros->Active() && !Q_Parametros->IsEmpty() &&
        Q_Parametros->FieldByName(QStringLiteral("PERMITE_VARIOS_VENCEDORES"))->AsInteger() != 0;
    for (auto &[n, s] : slots_) {
        if (s.Completo())
            s.btnAlteraVencedor->setVisible(varios);
    }
}

QString TF_CotacaoCompraDetalhe::HintGrade(int n, int row, int)
{
    if (FConsultandoMaterial || !Q_Material->Active() || row >= Q_Material->RecordCount())
        return QString();
    if (n == 0) {
        const int foco = cxGridMaterial->CurrentColumn();
        if (foco < 0 || cxGridMaterial->Column(foco).FieldName() != QStringLiteral("NOME_MATERIAL"))
            return QString();
        const auto valor = [&](const char *campo) {
            return Q_Material->ValueAt(row, Q_Material->FieldByName(QString::fromLatin1(campo)));
        };
        const Variant codigo = valor("CODIGO_MATERIAL");
        const std::unique_ptr<Query> q = NovaQuerySessao(QString::fromUtf8(SqlSolicitante));
        q->ParamByName(QStringLiteral("ano_processo")).SetValue(Processo("ANO_PROCESSO"));
        q->ParamByName(QStringLiteral("numero_processo")).SetValue(Processo("NUMERO_PROCESSO"));
        q->ParamByName(QStringLiteral("codigo_material")).SetValue(codigo);
        q->Open();
        return HintMaterial(
            codigo.AsString(), valor("NOME_MATERIAL").AsString(),
            q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("Solicitante"))->AsString(),
            valor("MARCA_SOLICITACAO").AsString());
    }
    SlotFornecedor *s = Slot(n);
    if (!s)
        return QString();
    const int foco = s->cxGrid->CurrentColumn();
    const QString coluna = foco < 0 ? QString() : s->cxGrid->Column(foco).FieldName();
    if (coluna != Campo("VALOR_UNITARIO", n) && coluna != Campo("VALOR_TOTAL", n))
        return QString();
    const Field *percentual = Q_Material->FindField(Campo("PERCENTUAL_MENOR_VALOR", n));
    return percentual ? HintPreco(Q_Material->ValueAt(row, percentual)) : QString();
}

void TF_CotacaoCompraDetalhe::cxGridForEditKeyPress()
{
    if (FConsultandoMaterial)
        return;
    HabilitaDesabilitaGrid();
}

void TF_CotacaoCompraDetalhe::HabilitaDesabilitaGrid()
{
    if (!Q_Material->Active() || Q_Material->IsEmpty())
        return;
    const int total = TotalFornecedores(true);
    for (int n = 1; n <= total; ++n) {
        // A participant another session added has no controls until the next reading; a slot not
        // built yet has no focused column.
        SlotFornecedor *s = SlotCriado(n);
        if (!s || !s->Completo() || !Q_Material->FindField(Campo("ENCERRADA", n)))
            continue;
        const int foco = s->cxGrid->CurrentColumn();
        if (foco < 0)
            continue;
        const QString coluna = s->cxGrid->Column(foco).FieldName();
        bool preco = false;
        for (const char *c : ColunasPreco)
            preco = preco || coluna == Campo(c, n);
        if (!preco)
            continue;
        // Read-only mode keeps every column read-only.
        const bool gravavel =
            !somenteLeitura_ &&
            ColunasGravaveis(Q_Material->FieldByName(Campo("ENCERRADA", n))->AsString());
        for (const char *c : ColunasPreco)
            Q_Material->FieldByName(Campo(c, n))->SetReadOnly(!gravavel);
    }
}

void TF_CotacaoCompraDetalhe::cxGridExit()
{
    if (!MainTable || !MainTable->Active() || !Q_Material->Active())
        return;
    if (ExisteVencedor())
        return;
    if (Q_Material->State() == dsEdit)
        Q_Material->Post();
}

void TF_CotacaoCompraDetalhe::btnDetalhesMaterialClick()
{
    // Read-only mode keeps the details closed, as it keeps every other control of the form.
    if (somenteLeitura_ || !Q_Material->Active() || Q_Material->IsEmpty())
        return;
    // Saving may read the materials again: the view shows the material chosen.
    const Variant material = Q_Material->FieldByName(QStringLiteral("CODIGO_MATERIAL"))->Value();
    AtualizaDadosMateriais();
    AtualizaDadosFornecedor(0);
    if (!Q_Material->Active() || !Q_Material->Locate(QStringLiteral("CODIGO_MATERIAL"), material))
        return;
    auto *detalhes = CreateForm<TF_CotacaoCompraUltimasCompras>(this);
    const auto libera = qScopeGuard([detalhes] { detalhes->Free(); });
    detalhes->DS_Material = DS_Material;
    detalhes->MainTable = MainTable;
    detalhes->ShowModal();
}

void TF_CotacaoCompraDetalhe::pnlFornecedorResize(int slot)
{
    SlotFornecedor *s = SlotCriado(slot);
    if (!s || !s->Completo() || !s->pnlFornecedor->isVisible())
        return;
    // The slot panel lies inside the scroll box's frame; its own frame holds, from the top, the
    // movement bar, the title and the grid, and below the grid the terms and the buttons, which
    // are as high as the captions column.
    // The captions column is as high as the slot's terms and buttons, row for row.
    pnlLabels->setFixedHeight(s->PanelFornecedorCotacao->height() +
                              s->PanelFornecedorBotoes->height());
    const int moldura = sbFornecedores->frameWidth() + s->pnlFornecedor->frameWidth();
    int grade = moldura;
    for (const QWidget *acima : {s->pnlMovimentacao, static_cast<QWidget *>(s->PanelFornecedor)})
        grade += acima->isHidden() ? 0 : acima->height();
    const int linhas = grade + s->cxGrid->Header()->sizeHint().height();
    // Below the slot panel: the horizontal scroll bar when it shows, and the frames.
    const int margem = qMax(0, sbFornecedores->height() - s->pnlFornecedor->height() -
                                   2 * sbFornecedores->frameWidth()) +
                       moldura;
    // Titles of different heights (a picture in one) end at one height, so that the rows do.
    const auto topo = [linhas](DBGrid *g) {
        return qMax(0, linhas - g->Header()->sizeHint().height());
    };
    pnlBotoesMateriais->setFixedHeight(
        qMax(pnlBotoesMateriais->minimumSizeHint().height(), topo(cxGridMaterial)));
    if (auto *coluna = qobject_cast<QBoxLayout *>(pnlLabels->parentWidget()->layout())) {
        QMargins m = coluna->contentsMargins();
        m.setBottom(margem);
        coluna->setContentsMargins(m);
    }
    if (QLayout *total = pnlFornecedorTotal->layout()) {
        total->setContentsMargins(0, topo(cxGridValorIdeal), 0, pnlLabels->height() + margem);
    }
    NivelaLegendas();
}

void TF_CotacaoCompraDetalhe::NivelaLegendas()
{
    for (const auto &[n, s] : slots_) {
        if (s.Completo() && s.pnlFornecedor->isVisible()) {
            linhasLegendas_ = s.LinhasLegendas();
            break;
        }
    }
    const int esquerda = pnlLabels->style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    for (std::size_t i = 0; i < legendas_.size(); ++i) {
        const LinhaLegenda &linha = linhasLegendas_[i];
        legendas_[i]->setGeometry(esquerda, linha.topo, qMax(0, pnlLabels->width() - esquerda),
                                  linha.altura);
    }
}
