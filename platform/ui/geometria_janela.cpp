#include "platform/ui/geometria_janela.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QWidget>
#include <QWindow>

namespace vex::platform {

namespace {

constexpr const char *PropriedadeBordaFixa = "vexBordaFixa";
constexpr const char *PropriedadeCentralizada = "vexCentralizada";
constexpr const char *PropriedadeTamanhoFixado = "vexTamanhoFixado";

// A title bar and borders at least as large as those of the usual window managers.
const QMargins MolduraPresumida(4, 30, 4, 4);

bool SemMoldura(const QWidget *window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    return flags.testFlag(Qt::FramelessWindowHint) || window->windowType() == Qt::Popup ||
           window->windowType() == Qt::ToolTip || window->windowType() == Qt::SplashScreen;
}

QMargins MolduraConhecida(const QWidget *window)
{
    const QWindow *handle = window->windowHandle();
    if (!handle)
        return QMargins();
    // The toolkit may read a frame while the window manager is still building it: such a frame
    // tells nothing.
    const QMargins moldura = handle->frameMargins();
    const bool plausivel = moldura.left() >= 0 && moldura.top() >= 0 && moldura.right() >= 0 &&
                           moldura.bottom() >= 0 && moldura.left() + moldura.right() < 200 &&
                           moldura.top() + moldura.bottom() < 200;
    return plausivel ? moldura : QMargins();
}

bool Maximizada(const QWidget *window)
{
    return window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
}

// Whether a grid's width is someone else's business: it lies in a scrolled area or a panel of a
// fixed width, which a wider window would not widen.
bool LarguraPresa(const QWidget *grade, const QWidget *window)
{
    for (const QWidget *w = grade->parentWidget(); w && w != window; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(w))
            return true;
        if (w->minimumWidth() == w->maximumWidth())
            return true;
    }
    return false;
}

// How much wider the window must be for every grid on it to show all its columns.
int FaltaParaColunas(const QWidget *window)
{
    int falta = 0;
    for (const QTableView *grade : window->findChildren<QTableView *>()) {
        if (!grade->isVisibleTo(window) || LarguraPresa(grade, window))
            continue;
        int largura = grade->horizontalHeader()->length() + 2 * grade->frameWidth();
        if (grade->verticalHeader()->isVisibleTo(window))
            largura += grade->verticalHeader()->sizeHint().width();
        if (grade->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            largura += grade->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr,
                                                   grade->verticalScrollBar());
        falta = qMax(falta, largura - grade->width());
    }
    return falta;
}

// The room the window has inside the available area once its frame is drawn.
QSize Espaco(const QRect &area, const QMargins &moldura)
{
    return area.marginsRemoved(moldura).size();
}

// Where the window's client area goes for its frame to lie within the area: centred, or kept
// where it is and pulled inside.
QPoint Posicao(const QWidget *window, const QRect &area, const QSize &tamanho,
               const QMargins &moldura, bool centralizar)
{
    const QPoint canto(moldura.left(), moldura.top());
    QRect moldurada(window->geometry().topLeft() - canto, tamanho.grownBy(moldura));
    if (centralizar)
        moldurada.moveCenter(area.center());
    moldurada.moveLeft(qBound(area.left(), moldurada.left(), area.right() + 1 - moldurada.width()));
    moldurada.moveTop(qBound(area.top(), moldurada.top(), area.bottom() + 1 - moldurada.height()));
    return moldurada.topLeft() + canto;
}

void Fixa(QWidget *window, const QSize &tamanho)
{
    window->setFixedSize(tamanho);
    window->setProperty(PropriedadeTamanhoFixado, true);
}

// The window at a size within the room it has, pinned to it when its border is fixed (not while
// maximized), and its frame placed on the screen: centred, or pulled inside.
void Assenta(QWidget *window, QSize tamanho, bool maximizada)
{
    const QRect area = AreaDisponivel(window);
    const QMargins moldura = MolduraJanela(window);
    tamanho = tamanho.boundedTo(Espaco(area, moldura));
    if (window->minimumWidth() > tamanho.width() || window->minimumHeight() > tamanho.height())
        window->setMinimumSize(window->minimumSize().boundedTo(tamanho));
    if (BordaFixa(window) && !maximizada)
        Fixa(window, tamanho);
    else
        window->resize(tamanho);
    // The client area is placed, so that the frame the window manager adds lies on the screen.
    const bool centralizar = window->property(PropriedadeCentralizada).toBool();
    if (centralizar || window->testAttribute(Qt::WA_Moved) || window->isVisible())
        window->setGeometry(QRect(Posicao(window, area, tamanho, moldura, centralizar), tamanho));
}

} // namespace

void MarcaBordaFixa(QWidget *window, bool fixa)
{
    window->setProperty(PropriedadeBordaFixa, fixa);
}

bool BordaFixa(const QWidget *window)
{
    return window->property(PropriedadeBordaFixa).toBool();
}

void MarcaCentralizada(QWidget *window)
{
    window->setProperty(PropriedadeCentralizada, true);
}

QRect AreaDisponivel(const QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QMargins MolduraJanela(const QWidget *window)
{
    if (SemMoldura(window))
        return QMargins();
    if (!Maximizada(window)) {
        if (const QMargins propria = MolduraConhecida(window); !propria.isNull())
            return propria;
    }
    // A maximized window's frame has no borders: only a window in its normal state tells.
    QMargins maior;
    for (const QWidget *outra : QApplication::topLevelWidgets()) {
        if (outra == window || !outra->isVisible() || SemMoldura(outra) || Maximizada(outra))
            continue;
        const QMargins moldura = MolduraConhecida(outra);
        maior =
            QMargins(qMax(maior.left(), moldura.left()), qMax(maior.top(), moldura.top()),
                     qMax(maior.right(), moldura.right()), qMax(maior.bottom(), moldura.bottom()));
    }
    return maior.isNull() ? MolduraPresumida : maior;
}

void AjustaJanelaATela(QWidget *window)
{
    if (!window->isWindow() || AreaDisponivel(window).isEmpty())
        return;
    const QSize espaco = Espaco(AreaDisponivel(window), MolduraJanela(window));
    const Qt::WindowStates estado = window->windowState();
    const bool maximizada = Maximizada(window);
    if (maximizada) {
        // A window the user could not maximize would never fill the screen it asks for.
        if (window->windowFlags().testFlag(Qt::CustomizeWindowHint))
            window->setWindowFlag(Qt::WindowMaximizeButtonHint, true);
        // The size it restores to is fitted as that of any window.
        if (window->isVisible())
            return;
        window->setWindowState(estado & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
    }

    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    if (QLayout *layout = window->layout())
        layout->activate();
    QSize tamanho = window->size();
    // Content that needs more room than the screen has scrolls below the tool bar, in the
    // direction it does not fit only: the other keeps the room the content needs, scroll bar
    // included, as the screen allows.
    const QSize minimo = window->minimumSizeHint();
    const bool alta = minimo.height() > espaco.height();
    const bool larga = minimo.width() > espaco.width();
    if ((alta || larga) && RolagemConteudo(window)) {
        const int barra = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        if (!larga)
            tamanho.setWidth(qMax(tamanho.width(), minimo.width() + barra));
        if (!alta)
            tamanho.setHeight(qMax(tamanho.height(), minimo.height() + barra));
        window->layout()->activate();
    }
    Assenta(window, tamanho, maximizada);
    if (maximizada)
        window->setWindowState(estado);
}

void AjustaJanelaAoExibir(QWidget *window)
{
    // Only now are the grids inside panels laid out and their widths known.
    if (!window->isWindow() || Maximizada(window) || AreaDisponivel(window).isEmpty())
        return;
    const int falta = FaltaParaColunas(window);
    if (falta > 0)
        Assenta(window, window->size() + QSize(falta, 0), false);
}

void RedimensionaJanela(QWidget *window, const QSize &size)
{
    if (Maximizada(window) || AreaDisponivel(window).isEmpty())
        window->resize(size);
    else
        Assenta(window, size, false);
}

void LiberaTamanhoFixo(QWidget *window)
{
    if (!window->property(PropriedadeTamanhoFixado).toBool())
        return;
    window->setProperty(PropriedadeTamanhoFixado, false);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

QScrollArea *RolagemConteudo(QWidget *window)
{
    if (auto *existente = window->findChild<QScrollArea *>(QStringLiteral("sbConteudo"),
                                                           Qt::FindDirectChildrenOnly))
        return existente;
    auto *layout = qobject_cast<QBoxLayout *>(window->layout());
    if (!layout)
        return nullptr;
    const QWidget *barra =
        window->findChild<QWidget *>(QStringLiteral("Panel_ToolBar"), Qt::FindDirectChildrenOnly);

    auto *area = new QScrollArea(window);
    area->setObjectName(QStringLiteral("sbConteudo"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    auto *conteudo = new QWidget(area);
    conteudo->setObjectName(QStringLiteral("pnlConteudo"));
    auto *pilha = new QBoxLayout(layout->direction(), conteudo);
    pilha->setContentsMargins(0, 0, 0, 0);
    pilha->setSpacing(layout->spacing());

    // Everything but the tool bar moves, in its order, with its stretch and alignment.
    for (int i = 0; i < layout->count();) {
        QLayoutItem *item = layout->itemAt(i);
        if (barra && item->widget() == barra) {
            ++i;
            continue;
        }
        const int esticar = layout->stretch(i);
        layout->takeAt(i);
        if (QWidget *w = item->widget()) {
            pilha->addWidget(w, esticar, item->alignment());
            delete item;
        } else if (QLayout *filho = item->layout()) {
            pilha->addLayout(filho, esticar);
        } else {
            pilha->addItem(item);
            pilha->setStretch(pilha->count() - 1, esticar);
        }
    }
    area->setWidget(conteudo);
    layout->addWidget(area, 1);
    return area;
}

} // namespace vex::platform
