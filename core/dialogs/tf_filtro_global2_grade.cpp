/*
 * Shows a dataset of any length through a fixed set of panels: panel i stands for row topo_ + i.
 * There is a single set of editing controls, and Atualiza moves it into the panel of the current
 * row and writes the other rows to labels. Clicks and scroll bar moves change the dataset's
 * current row; the data source's signals then lead back to Atualiza, which works the window out
 * again from the dataset. At least one panel must exist.
 */
#include "core/dialogs/tf_filtro_global2_grade.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/ui/application.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStackedLayout>
#include <QVBoxLayout>

#include <algorithm>

using namespace vex::platform;

namespace {

QHBoxLayout *LinhaSemMargens(QWidget *Pai)
{
    auto *linha = new QHBoxLayout(Pai);
    linha->setContentsMargins(2, 1, 2, 1);
    linha->setSpacing(4);
    return linha;
}

} // namespace

GradeControles::GradeControles(int LinhasVisiveis, QWidget *parent) : QWidget(parent)
{
    auto *externo = new QHBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    auto *coluna = new QVBoxLayout();
    coluna->setSpacing(0);
    externo->addLayout(coluna);
    barra_ = new QScrollBar(Qt::Vertical, this);
    externo->addWidget(barra_);

    for (int i = 0; i < LinhasVisiveis; ++i) {
        Painel painel;
        auto *quadro = new QFrame(this);
        quadro->setFrameShape(QFrame::StyledPanel);
        painel.quadro = quadro;
        painel.pilha = new QStackedLayout(quadro);
        painel.textos = new QWidget();
        painel.linhaTextos = LinhaSemMargens(painel.textos);
        painel.lugar = new QWidget();
        painel.linhaLugar = LinhaSemMargens(painel.lugar);
        painel.pilha->addWidget(painel.textos);
        painel.pilha->addWidget(painel.lugar);
        // The filter sits on the text page alone, so presses on the page with the real controls
        // never reach ClicaPainel.
        painel.textos->installEventFilter(this);
        coluna->addWidget(quadro);
        paineis_.push_back(painel);
    }

    // front() needs a first panel. The controls get their place in a layout later, in the Atualiza
    // call below, because painelAtivo_ still holds -1.
    controles_ = new QWidget(paineis_.front().lugar);
    linhaControles_ = new QHBoxLayout(controles_);
    linhaControles_->setContentsMargins(0, 0, 0, 0);
    linhaControles_->setSpacing(4);
    connect(barra_, &QScrollBar::valueChanged, this, [this](int valor) { Rola(valor); });
    Atualiza();
}

void GradeControles::SetDataSource(DataSource *Fonte)
{
    // Without this, signals of the previous source would go on refreshing the grid. The QPointer
    // turns null when a source is destroyed, so a source that is gone is skipped.
    if (fonte_)
        disconnect(fonte_, nullptr, this, nullptr);
    fonte_ = Fonte;
    if (Fonte) {
        const auto atualiza = [this] { Atualiza(); };
        connect(Fonte, &DataSource::stateChanged, this, atualiza);
        connect(Fonte, &DataSource::dataChanged, this, atualiza);
        connect(Fonte, &DataSource::recordChanged, this, atualiza);
        connect(Fonte, &DataSource::scrolled, this, atualiza);
        connect(Fonte, &DataSource::layoutChanged, this, atualiza);
        connect(Fonte, &DataSource::rowInserted, this, atualiza);
        connect(Fonte, &DataSource::rowRemoved, this, atualiza);
        connect(Fonte, &DataSource::dataSetChanged, this, atualiza);
    }
    Atualiza();
}

void GradeControles::AdicionaColuna(QWidget *Controle, const QString &Campo, int Largura)
{
    // A column has the same index in campos_ and in the rotulos of the panels; Atualiza pairs them
    // by it, so both must grow together.
    campos_.push_back(Campo);
    Controle->setFixedWidth(Largura);
    linhaControles_->addWidget(Controle);
    for (Painel &painel : paineis_) {
        auto *rotulo = new QLabel(painel.textos);
        rotulo->setFixedWidth(Largura);
        painel.linhaTextos->addWidget(rotulo);
        painel.rotulos.push_back(rotulo);
    }
    Atualiza();
}

QString GradeControles::TextoDoPainel(int Painel, int Coluna) const
{
    // at() throws std::out_of_range for an index outside the grid; a negative one becomes a huge
    // size_t and throws too.
    return paineis_.at(size_t(Painel)).rotulos.at(size_t(Coluna))->text();
}

void GradeControles::ClicaPainel(int Painel)
{
    Dataset *dados = fonte_ ? fonte_->DataSet() : nullptr;
    // With topo_ at 5, panel 2 stands for row 7. A panel past the last row has no row to go to, so
    // its click does nothing.
    const int linha = topo_ + Painel;
    if (!dados || !dados->Active() || linha >= dados->RecordCount())
        return;
    // Leaving the row posts it: its checks may refuse, and then the row stays current.
    Application::Of(this).Guard(this, [&] { dados->MoveTo(linha); });
}

bool GradeControles::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < LinhasVisiveis(); ++i) {
            if (paineis_[size_t(i)].textos == watched) {
                ClicaPainel(i);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

void GradeControles::Rola(int Topo)
{
    // Atualiza sets the bar's range and value, which emits valueChanged as well; those calls must
    // not move the dataset.
    if (atualizando_)
        return;
    Dataset *dados = fonte_ ? fonte_->DataSet() : nullptr;
    if (!dados || !dados->Active() || dados->IsEmpty())
        return;
    // The current row follows the scroll bar when it would leave the visible panels.
    const int atual = std::clamp(dados->CurrentRow(), Topo, Topo + LinhasVisiveis() - 1);
    // Set before the move, so that an Atualiza triggered by MoveTo finds the row already inside
    // the new window. With 4 panels, scrolling to 3 while row 1 is current moves to row 3. If row
    // 1 stays current after all, the Atualiza below takes topo_ back to 1.
    topo_ = Topo;
    Application::Of(this).Guard(this, [&] { dados->MoveTo(atual); });
    Atualiza();
}

void GradeControles::Atualiza()
{
    atualizando_ = true;
    Dataset *dados = fonte_ ? fonte_->DataSet() : nullptr;
    const bool ativo = dados && dados->Active();
    const int total = ativo ? dados->RecordCount() : 0;
    // A negative current row counts as row 0, so the controls have a panel even with no data.
    const int atual = ativo ? std::max(dados->CurrentRow(), 0) : 0;
    const int visiveis = LinhasVisiveis();
    // The window shifts just far enough to hold the current row: with 4 panels and topo_ at 0,
    // going to row 6 gives a topo_ of 3.
    if (atual < topo_)
        topo_ = atual;
    if (atual >= topo_ + visiveis)
        topo_ = atual - visiveis + 1;
    // After rows go, the window slides back so that no panel stays blank while rows are hidden
    // above: 5 rows in 4 panels allow a topo_ of 1 at most. With fewer rows than panels it is 0.
    topo_ = std::clamp(topo_, 0, std::max(total - visiveis, 0));
    barra_->setRange(0, std::max(total - visiveis, 0));
    barra_->setPageStep(visiveis);
    barra_->setValue(topo_);

    const int novoAtivo = atual - topo_;
    // The controls are moved just when their panel changes; adding them to another layout gives
    // them a new parent, which a plain refresh should not cause.
    if (novoAtivo != painelAtivo_) {
        Painel &destino = paineis_[size_t(novoAtivo)];
        if (painelAtivo_ >= 0)
            paineis_[size_t(painelAtivo_)].linhaLugar->removeWidget(controles_);
        destino.linhaLugar->addWidget(controles_);
        painelAtivo_ = novoAtivo;
    }
    for (int i = 0; i < visiveis; ++i) {
        Painel &painel = paineis_[size_t(i)];
        // Page 0 holds the labels and page 1 the place for the controls, in the order the
        // constructor added them.
        painel.pilha->setCurrentIndex(i == painelAtivo_ ? 1 : 0);
        const int linha = topo_ + i;
        for (size_t c = 0; c < campos_.size(); ++c) {
            QString texto;
            // With no active dataset total is 0, so dados is not touched here and the labels are
            // emptied.
            if (i != painelAtivo_ && linha < total) {
                if (Field *campo = dados->FindField(campos_[c]))
                    texto = campo->DisplayTextAt(linha).trimmed();
            }
            painel.rotulos[c]->setText(texto);
        }
    }
    atualizando_ = false;
}
