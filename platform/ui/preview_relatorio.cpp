/*
 * Shows a report on screen and lets the user page, zoom, scroll and print it. Execute hands the
 * report to the viewer and runs the form modally; FormShow then puts the focus on the page box,
 * and that first focus is what generates the report. Commands go from buttons, menu and keys to
 * the viewer, and the viewer's signals bring the page number and status text back to the form. The
 * page box is also the keyboard centre: an event filter on it turns navigation keys into scrolling
 * and page changes.
 */
#include "platform/ui/preview_relatorio.h"

#include "platform/report/report.h"
#include "platform/report/report_viewer.h"
#include "platform/ui/botao_rapido.h"
#include "platform/ui/connect.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace vex::platform;

namespace {

// The zoom list, in its fixed order.
const QStringList kZoom = {"Largura da Página",
                           "Página Inteira",
                           "Tamanho Normal",
                           "10%",
                           "25%",
                           "50%",
                           "75%",
                           "100%",
                           "150%"};

} // namespace

TPreviewRelatorio::TPreviewRelatorio(QWidget *owner) : Form(owner)
{
    setWindowTitle(QStringLiteral("Visualização"));
    setWindowState(Qt::WindowMaximized);

    B_Sair = BotaoRapido(this, QStringLiteral("&Sair"), QStringLiteral("Fechar a janela"));
    B_Imprime =
        BotaoRapido(this, QStringLiteral("&Imprime"), QStringLiteral("Imprimir o relatório"));

    GB_Paginacao = new QGroupBox(QStringLiteral("Paginação"), this);
    SpeedButton3 =
        BotaoRapido(GB_Paginacao, QStringLiteral("|<"), QStringLiteral("Primeira página"));
    SpeedButton4 =
        BotaoRapido(GB_Paginacao, QStringLiteral("<"), QStringLiteral("Página anterior"));
    NumEdit1 = new QSpinBox(GB_Paginacao);
    NumEdit1->setToolTip(QStringLiteral("Ir para a página ..."));
    NumEdit1->setAlignment(Qt::AlignCenter);
    NumEdit1->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // Only page 1 can be entered until the viewer reports its pages.
    NumEdit1->setRange(1, 1);
    NumEdit1->setValue(1);
    SpeedButton5 = BotaoRapido(GB_Paginacao, QStringLiteral(">"), QStringLiteral("Próxima página"));
    SpeedButton6 = BotaoRapido(GB_Paginacao, QStringLiteral(">|"), QStringLiteral("Última página"));
    auto *paginacao = new QHBoxLayout(GB_Paginacao);
    for (QWidget *w : std::initializer_list<QWidget *>{SpeedButton3, SpeedButton4, NumEdit1,
                                                       SpeedButton5, SpeedButton6})
        paginacao->addWidget(w);

    GB_Zoom = new QGroupBox(QStringLiteral("Zoom"), this);
    AdrockComboBox1 = new QComboBox(GB_Zoom);
    AdrockComboBox1->addItems(kZoom);
    (new QHBoxLayout(GB_Zoom))->addWidget(AdrockComboBox1);

    ppViewer1 = new ReportViewer(this);
    // The same setting as item 0 of the zoom list, which FormShow selects without applying it.
    ppViewer1->SetZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    ppViewer1->SetDeadSpace(30);
    L_Status = new QLabel(this);

    auto *barra = new QHBoxLayout;
    barra->addWidget(B_Sair);
    barra->addWidget(B_Imprime);
    barra->addWidget(GB_Paginacao);
    barra->addWidget(GB_Zoom);
    barra->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(ppViewer1, 1);
    layout->addWidget(L_Status);

    PopupMenu1 = new QMenu(this);
    QAction *imprime = PopupMenu1->addAction(QStringLiteral("Imprime"));
    imprime->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    PopupMenu1->addSeparator();
    QAction *irPara = PopupMenu1->addAction(QStringLiteral("Ir para página ..."));
    irPara->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    QAction *zoom = PopupMenu1->addAction(QStringLiteral("Zoom"));
    zoom->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    PopupMenu1->addSeparator();
    QAction *sair = PopupMenu1->addAction(QStringLiteral("Sair"));
    sair->setShortcut(QKeySequence(Qt::Key_Escape));
    // The actions are added to the form as well, because a closed popup menu does not answer its
    // shortcuts; the window context lets them work whichever control has the focus. The separators
    // go along without a key.
    for (QAction *acao : PopupMenu1->actions()) {
        acao->setShortcutContext(Qt::WindowShortcut);
        addAction(acao);
    }
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(mapToGlobal(at)); });

    Connect(B_Sair, &QToolButton::clicked, this, &TPreviewRelatorio::B_SairClick);
    Connect(B_Imprime, &QToolButton::clicked, this, &TPreviewRelatorio::B_ImprimeClick);
    Connect(SpeedButton3, &QToolButton::clicked, this, &TPreviewRelatorio::SpeedButton3Click);
    Connect(SpeedButton4, &QToolButton::clicked, this, &TPreviewRelatorio::SpeedButton4Click);
    Connect(SpeedButton5, &QToolButton::clicked, this, &TPreviewRelatorio::SpeedButton5Click);
    Connect(SpeedButton6, &QToolButton::clicked, this, &TPreviewRelatorio::SpeedButton6Click);
    // Connected only after the list is filled: adding items to an empty combo box selects the
    // first one and signals it, which would run the handler before the viewer exists.
    Connect(AdrockComboBox1, &QComboBox::currentIndexChanged, this,
            &TPreviewRelatorio::AdrockComboBox1Change);
    Connect(ppViewer1, &ReportViewer::pageChanged, this, &TPreviewRelatorio::ppViewer1PageChange);
    Connect(ppViewer1, &ReportViewer::statusChanged, this,
            &TPreviewRelatorio::ppViewer1StatusChange);
    Connect(imprime, &QAction::triggered, this, &TPreviewRelatorio::B_ImprimeClick);
    Connect(irPara, &QAction::triggered, this, &TPreviewRelatorio::MenuIrParaPaginaClick);
    Connect(zoom, &QAction::triggered, this, &TPreviewRelatorio::MenuZoomClick);
    Connect(sair, &QAction::triggered, this, &TPreviewRelatorio::B_SairClick);
    // The spin box signals this when it loses the focus. Enter goes to the same method through the
    // key handler, which keeps the key from the spin box.
    Connect(NumEdit1, &QSpinBox::editingFinished, this, &TPreviewRelatorio::NumEdit1Exit);
    // The filter sees the keys before the spin box does. Without it the arrow and page keys would
    // step the page number instead of scrolling the report.
    NumEdit1->installEventFilter(this);
    setTabOrder(NumEdit1, AdrockComboBox1);
}

// The viewer gets a pointer, not a copy, so the report must live at least until the modal run
// ends. Nothing is generated here; that waits for the page box to get the focus.
void TPreviewRelatorio::Execute(Report &report)
{
    ppViewer1->SetReport(&report);
    ShowModal();
}

void TPreviewRelatorio::FormShow()
{
    // Both flags are cleared before the focus is set below, since that focus starts the generation
    // and sets Executed again.
    Executed = false;
    Imprimiu = false;
    // The viewer is already at page width: the list only shows it.
    const QSignalBlocker semAplicar(AdrockComboBox1);
    AdrockComboBox1->setCurrentIndex(0);
    NumEdit1->setFocus();
}

void TPreviewRelatorio::NumEdit1Enter()
{
    // The box gets the focus many times, after each zoom change for instance, but the report is
    // generated once per showing. The flag is set only after Generate returns, so if it throws,
    // the next focus tries again.
    if (Executed)
        return;
    ppViewer1->Generate();
    Executed = true;
}

void TPreviewRelatorio::NumEdit1Exit()
{
    // The spin box keeps the value between 1 and the page count last reported by the viewer.
    ppViewer1->GotoPage(NumEdit1->value());
}

// Setting key to 0 tells the event filter that the key was used; any other value lets the spin box
// have it.
void TPreviewRelatorio::NumEdit1KeyDown(int &key, Qt::KeyboardModifiers shift)
{
    QScrollBar *vertical = ppViewer1->verticalScrollBar();
    // True for Ctrl without Shift or Alt: Ctrl+Home goes to the first page, while Ctrl+Shift+Home
    // acts as plain Home. Other modifiers, such as the keypad's, are ignored.
    const bool soCtrl = (shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) ==
                        Qt::ControlModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        NumEdit1Exit();
        break;
    case Qt::Key_PageUp:
        // Scrolls up within the page first, and only from the top goes to the page before, landing
        // at its bottom so that reading continues. The maximum is read after the page change
        // because the new page may have another scroll range. At the top of page 1 nothing moves.
        if (vertical->value() > vertical->minimum()) {
            Rola(Qt::Vertical, -10);
        } else if (ppViewer1->AbsolutePageNo() > 1) {
            ppViewer1->PriorPage();
            vertical->setValue(vertical->maximum());
        }
        break;
    case Qt::Key_PageDown:
        // The mirror of Page Up: down to the bottom, then the top of the next page, and nothing at
        // the end of the last one.
        if (vertical->value() < vertical->maximum()) {
            Rola(Qt::Vertical, 10);
        } else if (ppViewer1->AbsolutePageNo() < ppViewer1->PageCount()) {
            ppViewer1->NextPage();
            vertical->setValue(vertical->minimum());
        }
        break;
    case Qt::Key_Home:
        if (soCtrl)
            ppViewer1->FirstPage();
        else
            vertical->setValue(vertical->minimum());
        break;
    case Qt::Key_End:
        if (soCtrl)
            ppViewer1->LastPage();
        else
            vertical->setValue(vertical->maximum());
        break;
    case Qt::Key_Up:
        Rola(Qt::Vertical, -1);
        break;
    case Qt::Key_Down:
        Rola(Qt::Vertical, 1);
        break;
    case Qt::Key_Left:
        Rola(Qt::Horizontal, -1);
        break;
    case Qt::Key_Right:
        Rola(Qt::Horizontal, 1);
        break;
    default:
        // Leaves key as it was, so digits, Backspace and Tab still work in the page box.
        return;
    }
    key = 0;
}

void TPreviewRelatorio::Rola(Qt::Orientation direcao, int passos)
{
    QScrollBar *barra =
        direcao == Qt::Vertical ? ppViewer1->verticalScrollBar() : ppViewer1->horizontalScrollBar();
    // The scroll bar limits the result to its range. With an increment of 8, ten steps up from
    // position 50 ask for -30 and stop at the minimum.
    barra->setValue(barra->value() + passos * ppViewer1->ScrollIncrement());
}

void TPreviewRelatorio::ppViewer1PageChange()
{
    // The range goes first, because setValue limits to the range in force: page 3 of 5 would
    // become 1 under the initial range of 1 to 1. With no pages yet both calls fall back to 1.
    // Setting the value does not signal editingFinished, so this does not lead back to GotoPage.
    NumEdit1->setRange(1, std::max(ppViewer1->PageCount(), 1));
    NumEdit1->setValue(std::max(ppViewer1->AbsolutePageNo(), 1));
}

void TPreviewRelatorio::ppViewer1StatusChange()
{
    L_Status->setText(ppViewer1->StatusText());
}

void TPreviewRelatorio::SpeedButton3Click()
{
    // The page box is not touched here or in the other page buttons: it follows the viewer's
    // pageChanged signal.
    ppViewer1->FirstPage();
}

void TPreviewRelatorio::SpeedButton4Click()
{
    ppViewer1->PriorPage();
}

void TPreviewRelatorio::SpeedButton5Click()
{
    ppViewer1->NextPage();
}

void TPreviewRelatorio::SpeedButton6Click()
{
    ppViewer1->LastPage();
}

void TPreviewRelatorio::B_ImprimeClick()
{
    // Once a print succeeds the flag stays true, even if a later one does not; only the next
    // showing clears it.
    if (ppViewer1->Print())
        Imprimiu = true;
}

void TPreviewRelatorio::B_SairClick()
{
    Close();
}

void TPreviewRelatorio::AdrockComboBox1Change()
{
    // The first three items are told by position, so this depends on the order of kZoom. The
    // others are read from their text: "75%" loses its last character and gives 75, so a new entry
    // must end in a single percent sign.
    const int item = AdrockComboBox1->currentIndex();
    if (item == 0) {
        ppViewer1->SetZoomSetting(ReportViewer::ZoomSetting::PageWidth);
    } else if (item == 1) {
        ppViewer1->SetZoomSetting(ReportViewer::ZoomSetting::WholePage);
    } else if (item == 2) {
        ppViewer1->SetZoomPercentage(100);
    } else {
        ppViewer1->SetZoomPercentage(AdrockComboBox1->currentText().chopped(1).toInt());
    }
    // Back to the page box, so that the arrow and page keys scroll the report again instead of
    // changing the zoom.
    NumEdit1->setFocus();
}

void TPreviewRelatorio::MenuIrParaPaginaClick()
{
    NumEdit1->setFocus();
}

void TPreviewRelatorio::MenuZoomClick()
{
    AdrockComboBox1->setFocus();
}

bool TPreviewRelatorio::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == NumEdit1 && event->type() == QEvent::FocusIn) {
        // The focus event still goes on to the spin box after the handler, so the box behaves as
        // usual.
        App().Guard(NumEdit1, [this] { NumEdit1Enter(); });
    } else if (watched == NumEdit1 && event->type() == QEvent::KeyPress) {
        auto *tecla = static_cast<QKeyEvent *>(event);
        // The handler changes this copy, not the event. Returning true when it comes back as 0
        // keeps the spin box from acting on the same key a second time.
        int key = tecla->key();
        App().Guard(NumEdit1, [&] { NumEdit1KeyDown(key, tecla->modifiers()); });
        if (key == 0)
            return true;
    }
    return Form::eventFilter(watched, event);
}
