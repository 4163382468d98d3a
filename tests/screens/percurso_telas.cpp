/*
 * Walks an application's windows from a timer: it waits until the window in front has settled,
 * checks and photographs it, runs the step queued for it, and closes it when nothing is left to
 * do. Percorre starts the timer, opens the first screen and runs the event loop, and Tique decides
 * what happens on each tick. The timer also fires inside nested modal runs, so the walk goes on
 * while an action is blocked in one. Steps are taken strictly from the front of the queue, so they
 * must be queued in the order their windows come up. Problems gather in falhas and steps not
 * carried out in pendentes.
 */
#include "tests/screens/percurso_telas.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTableView>
#include <QToolButton>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace vex::test {

namespace {

// Ticks a window's geometry must stay the same before it is taken as placed by the window manager.
constexpr int TiquesAssentada = 3;
// Ticks a question to answer Yes is waited for once its window is in front again.
constexpr int TiquesPergunta = 30;
// Ticks a window in front may take to settle.
constexpr int TiquesAssentar = 100;

// Falls back from object name to title to class name, so a report has something to call the
// window. Checks given to AoVerificar are looked up under this name, while steps are matched on
// the object name alone.
QString Nome(const QWidget *janela)
{
    if (!janela->objectName().isEmpty())
        return janela->objectName();
    if (!janela->windowTitle().isEmpty())
        return janela->windowTitle();
    return QString::fromLatin1(janela->metaObject()->className());
}

QString Texto(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The window's frame as the toolkit knows it; the toolkit may read it while the window manager is
// still building it, and then it does not even hold the window: the window alone is taken.
QRect MolduraDe(const QWidget *janela)
{
    const QRect moldura = janela->frameGeometry();
    return moldura.contains(janela->geometry()) ? moldura : janela->geometry();
}

bool NaBarra(const QWidget *w, const QWidget *janela)
{
    for (; w && w != janela; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("ToolBar1") ||
            w->objectName() == QLatin1String("Panel_ToolBar"))
            return true;
    }
    return false;
}

// A grid whose width its window does not decide: in a scrolled area or a panel of fixed width.
bool LarguraPresa(const QWidget *grade, const QWidget *janela)
{
    // The search starts at the parent because a table view is itself a QAbstractScrollArea and
    // would otherwise count as held by itself.
    for (const QWidget *w = grade->parentWidget(); w && w != janela; w = w->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(w) || w->minimumWidth() == w->maximumWidth())
            return true;
    }
    return false;
}

// Windows the walk neither looks at nor closes: hints, menus, the busy overlay.
bool Passageira(const QWidget *janela)
{
    return janela->windowType() == Qt::ToolTip || janela->windowType() == Qt::Popup ||
           janela->windowFlags().testFlag(Qt::FramelessWindowHint) ||
           janela->objectName() == QLatin1String("F_Loading");
}

} // namespace

bool AbreMaximizada(const QWidget *janela)
{
    static const QSet<QString> nomes{QStringLiteral("F_CotacaoCompraDetalhe"),
                                     QStringLiteral("F_CotacaoCompraUltimasCompras")};
    // The previews are matched by class name as text, which also takes in derived classes and
    // needs none of their headers here.
    return nomes.contains(janela->objectName()) || janela->inherits("TPreviewRelatorio") ||
           janela->inherits("vex::platform::ReportPreview");
}

Falhas VerificaJanela(QWidget *janela)
{
    Falhas falhas;
    const QString nome = Nome(janela);
    // The available geometry leaves out space reserved by desktop panels, so a window reaching
    // under one is reported too.
    const QRect area = janela->screen()->availableGeometry();
    const QRect moldura = MolduraDe(janela);
    if (!area.contains(moldura))
        falhas << QStringLiteral("%1: its frame %2 goes past the screen's %3")
                      .arg(nome, Texto(moldura), Texto(area));
    if (AbreMaximizada(janela) && !janela->isMaximized())
        falhas << QStringLiteral("%1: not maximized (%2)").arg(nome, Texto(moldura));
    // A grid shows all its columns unless the window is as wide as the screen allows.
    const bool larguraDaTela = moldura.width() >= area.width() - 16;
    for (QTableView *grade : janela->findChildren<QTableView *>()) {
        if (!grade->isVisible() || larguraDaTela || LarguraPresa(grade, janela))
            continue;
        // The header's length is the sum of its shown columns: 900 pixels of columns in a viewport
        // of 800 are reported. On a screen area 1920 wide, a frame of 1904 or more was already
        // passed over above, since it has no room left to grow.
        if (grade->horizontalHeader()->length() > grade->viewport()->width())
            falhas << QStringLiteral("%1: the grid %2 hides columns (%3 of %4 pixels shown) in "
                                     "a frame of %5")
                          .arg(nome, grade->parentWidget()->objectName())
                          .arg(grade->viewport()->width())
                          .arg(grade->horizontalHeader()->length())
                          .arg(Texto(moldura));
    }
    for (QToolButton *botao : janela->findChildren<QToolButton *>()) {
        if (!botao->isVisible() || !(NaBarra(botao, janela) || botao->objectName() == "B_Sair"))
            continue;
        const QRect global(botao->mapToGlobal(QPoint()), botao->size());
        const QRect naJanela(botao->mapTo(janela, QPoint()), botao->size());
        // Three things can hide a button: it lies outside the screen, it lies outside the window,
        // or a parent clips it or a sibling covers it. The last shows only in the visible region,
        // as the first two rectangles know nothing of other widgets.
        if (!area.contains(global) || !janela->rect().contains(naJanela) ||
            botao->visibleRegion().boundingRect() != botao->rect())
            falhas << QStringLiteral("%1: its tool bar button \"%2\" is not on screen (%3)")
                          .arg(nome, botao->text(), Texto(global));
    }
    return falhas;
}

QStringList ValoresCortados(QWidget *janela)
{
    QStringList cortados;
    for (QTableView *grade : janela->findChildren<QTableView *>()) {
        if (!grade->isVisible() || !grade->model())
            continue;
        const QAbstractItemModel *modelo = grade->model();
        // Item views keep the focus margin plus one pixel free on both sides of a text. With a
        // metric of 2 this gives 2 * (2 + 1) = 6, so a column of 100 pixels leaves 94 for the
        // text.
        const int margem =
            2 * (grade->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grade) + 1);
        for (int coluna = 0; coluna < modelo->columnCount(); ++coluna) {
            if (grade->isColumnHidden(coluna))
                continue;
            // At most the first 200 rows are measured, which bounds the work on a long list.
            for (int linha = 0; linha < qMin(modelo->rowCount(), 200); ++linha) {
                const QModelIndex celula = modelo->index(linha, coluna);
                const QString texto = celula.data(Qt::DisplayRole).toString();
                // A spanned cell has more room than its own row and column, so measuring it
                // against them would report texts that show whole.
                if (texto.isEmpty() || grade->rowSpan(linha, coluna) > 1 ||
                    grade->columnSpan(linha, coluna) > 1)
                    continue;
                const QVariant fonte = celula.data(Qt::FontRole);
                const QFontMetrics medida(fonte.isValid() ? fonte.value<QFont>() : grade->font());
                // A text the grid wraps shows whole when its lines fit the row.
                const int largura = grade->columnWidth(coluna) - margem;
                // The height of 10000 is room to spare, so the result is what the text really
                // needs. Wrapped text grows downwards and is caught by the row height; a single
                // word wider than the column is still caught by the width.
                const QRect ocupa = medida.boundingRect(
                    QRect(0, 0, largura, 10000),
                    grade->wordWrap() ? int(Qt::TextWordWrap) : int(Qt::TextSingleLine), texto);
                if (ocupa.width() > largura || ocupa.height() > grade->rowHeight(linha))
                    cortados << QStringLiteral("%1: %2: %3")
                                    .arg(grade->parentWidget()->objectName(),
                                         modelo->headerData(coluna, Qt::Horizontal).toString(),
                                         texto);
            }
        }
    }
    return cortados;
}

QStringList TextosCortados(QWidget *janela)
{
    QStringList cortados;
    for (QLabel *rotulo : janela->findChildren<QLabel *>()) {
        const QString texto = rotulo->text();
        // Wrapped labels may run over several lines, and the text of a rich label contains its
        // markup, so a one-line width would mean nothing for either.
        if (!rotulo->isVisible() || texto.isEmpty() || rotulo->wordWrap() ||
            rotulo->textFormat() == Qt::RichText)
            continue;
        if (rotulo->fontMetrics().horizontalAdvance(texto) > rotulo->contentsRect().width())
            cortados << QStringLiteral("%1: %2").arg(rotulo->objectName(), texto);
    }
    for (QComboBox *caixa : janela->findChildren<QComboBox *>()) {
        const QString texto = caixa->currentText();
        if (!caixa->isVisible() || texto.isEmpty())
            continue;
        // The style decides how much of the box its frame and arrow take, so it is asked for the
        // text field alone. The editable flag is set by hand because initFrom copies only the
        // general widget state.
        QStyleOptionComboBox opcao;
        opcao.initFrom(caixa);
        opcao.editable = caixa->isEditable();
        const QRect campo = caixa->style()->subControlRect(QStyle::CC_ComboBox, &opcao,
                                                           QStyle::SC_ComboBoxEditField, caixa);
        if (caixa->fontMetrics().horizontalAdvance(texto) > campo.width())
            cortados << QStringLiteral("%1: %2").arg(caixa->objectName(), texto);
    }
    return cortados;
}

PercursoTelas::PercursoTelas(const QString &pasta) : pasta_(pasta)
{
    // An empty folder turns the screenshots off; Captura then returns at once.
    if (!pasta_.isEmpty())
        QDir().mkpath(pasta_);
    connect(&relogio_, &QTimer::timeout, this, &PercursoTelas::Tique);
}

PercursoTelas &PercursoTelas::Em(const QString &janela, const QString &passo,
                                 std::function<void(QWidget *)> acao)
{
    // The action must be callable, since Tique runs it without testing it. The step's text serves
    // only to name it in pendentes if its turn never comes.
    passos_.push_back({janela, passo, std::move(acao)});
    return *this;
}

PercursoTelas &PercursoTelas::ResponderSim(const QString &janela, const QString &pergunta)
{
    // Responde looks for the question as a part of the message box's text, so a distinctive
    // fragment is enough, whichever window asked it.
    passos_.push_back({janela, pergunta, nullptr, true});
    return *this;
}

PercursoTelas &PercursoTelas::AoVerificar(const QString &janela,
                                          std::function<void(QWidget *)> verifica)
{
    // There is one check per window name, a later one taking the place of an earlier. It runs each
    // time the window is looked at, so again after it was hidden and shown.
    verificacoes_.insert(janela, std::move(verifica));
    return *this;
}

QWidget *PercursoTelas::Frente() const
{
    // A modal window blocks input to the others, so it comes first. Without one, the visible
    // window that was first seen last is taken: with A, B and C seen in turn and C hidden, the
    // answer is B.
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    for (auto i = ordem_.size(); i-- > 0;) {
        if (ordem_[i] && ordem_[i]->isVisible())
            return ordem_[i];
    }
    return nullptr;
}

// Counts ticks as a side effect, so it is meant to be asked once per tick. The first sight of a
// geometry sets the count to 0 and the next three equal ones make it 1, 2 and 3, so a window is
// settled on the fourth tick at the earliest. A move or a loss of exposure starts the count again.
bool PercursoTelas::Assentada(QWidget *janela)
{
    if (!janela->windowHandle() || !janela->windowHandle()->isExposed()) {
        estavel_[janela] = 0;
        return false;
    }
    const QRect agora = MolduraDe(janela);
    if (ultimaGeometria_.value(janela) != agora) {
        ultimaGeometria_[janela] = agora;
        estavel_[janela] = 0;
        return false;
    }
    return ++estavel_[janela] >= TiquesAssentada;
}

void PercursoTelas::Olha(QWidget *janela)
{
    const QString nome = Nome(janela);
    vistas << nome;
    falhas << VerificaJanela(janela);
    if (const auto verifica = verificacoes_.value(nome))
        verifica(janela);
    // Captura runs pending events, which may change the window, so it comes after the checks.
    Captura(nome);
}

void PercursoTelas::Captura(const QString &nome)
{
    if (pasta_.isEmpty())
        return;
    // Paints still pending are carried out first, so that the picture shows the window as it was
    // checked.
    QApplication::processEvents();
    const QPixmap tela = QGuiApplication::primaryScreen()->grabWindow(0);
    QString arquivo = nome;
    // A name taken from a title may hold spaces, accents or slashes: "Compra 1/2" becomes
    // "Compra_1_2".
    arquivo.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_]")), QStringLiteral("_"));
    // The running number keeps the files in the order of the visit, as in "03-F_Erro.png", and
    // keeps a window seen twice from overwriting its first picture.
    tela.save(QStringLiteral("%1/%2-%3.png")
                  .arg(pasta_)
                  .arg(++capturas_, 2, 10, QChar(u'0'))
                  .arg(arquivo));
}

void PercursoTelas::Responde(QMessageBox *caixa)
{
    mensagens << caixa->text();
    const auto papel = [caixa](QMessageBox::ButtonRole procurado) -> QAbstractButton * {
        for (QAbstractButton *botao : caixa->buttons()) {
            if (caixa->buttonRole(botao) == procurado)
                return botao;
        }
        return nullptr;
    };
    QAbstractButton *botao = nullptr;
    // Yes is given only when the expected question is next in the queue and its text matches, and
    // the step is used up by it. Other boxes leave the queue as it is.
    if (!passos_.empty() && passos_.front().responderSim &&
        caixa->text().contains(passos_.front().descricao)) {
        passos_.pop_front();
        botao = papel(QMessageBox::YesRole);
    }
    // Otherwise the answer that changes nothing: No, else Cancel, else OK.
    for (const auto procurado : {QMessageBox::NoRole, QMessageBox::RejectRole,
                                 QMessageBox::AcceptRole, QMessageBox::YesRole}) {
        // The first role found wins: a box with OK and Cancel gets Cancel, and one with nothing
        // but Yes gets Yes.
        if (!botao)
            botao = papel(procurado);
    }
    // The click is posted because it may open another modal run, which would keep this tick from
    // returning.
    if (botao)
        QTimer::singleShot(0, botao, [botao] { botao->click(); });
}

// Each tick does at most one thing to the window in front: wait for it, look at it, answer it, run
// its step or close it. The early returns hand control back to the event loop, so the next tick
// decides on the state that results.
void PercursoTelas::Tique()
{
    for (QWidget *janela : QApplication::topLevelWidgets()) {
        // Windows are added in the order they are first seen, which Frente relies on to find the
        // latest.
        if (janela->isVisible() && !Passageira(janela) && !ordem_.contains(janela))
            ordem_ << janela;
    }
    // Membership among the live top-level widgets is tested before visibility, so a pointer to a
    // destroyed window is dropped without being followed.
    for (auto i = olhadas_.begin(); i != olhadas_.end();) {
        // A window hidden and shown again is looked at again.
        if (!QApplication::topLevelWidgets().contains(*i) || !(*i)->isVisible())
            i = olhadas_.erase(i);
        else
            ++i;
    }
    // A closed window may be shown again (the forms are kept): it is closing no more.
    if (fechando_ && !fechando_->isVisible())
        fechando_ = nullptr;
    QWidget *frente = Frente();
    if (!frente) {
        // No window in front ends the walk only after one has been there; before that, the first
        // screen may still be opening.
        terminou_ = comecou_;
        return;
    }
    comecou_ = true;
    if (frente == fechando_) {
        // A window that refuses to close ends the walk: nothing behind it can be reached.
        if (++esperandoFechar_ >= TiquesPergunta) {
            falhas << QStringLiteral("%1 did not close").arg(Nome(frente));
            Encerra();
        }
        return;
    }
    esperandoFechar_ = 0;
    // While its action runs, the window gets no further step and is not closed. A dialog the
    // action opens is a different window in front and is walked as usual.
    if (agindo_.contains(frente))
        return;
    if (!Assentada(frente)) {
        // A window that never settles is reported as the toolkit sees it, and ends the walk.
        if (++esperandoAssentar_ >= TiquesAssentar) {
            falhas << QStringLiteral("%1 never settled: geometry %2, frame %3, %4")
                          .arg(Nome(frente), Texto(frente->geometry()),
                               Texto(frente->frameGeometry()),
                               frente->windowHandle() && frente->windowHandle()->isExposed()
                                   ? QStringLiteral("exposed")
                                   : QStringLiteral("not exposed"));
            Encerra();
        }
        return;
    }
    esperandoAssentar_ = 0;
    // Looking takes a tick of its own, so whatever a check did to the window is taken into account
    // before a step runs or it is closed.
    if (!olhadas_.contains(frente)) {
        olhadas_.insert(frente);
        Olha(frente);
        return;
    }
    if (auto *caixa = qobject_cast<QMessageBox *>(frente)) {
        Responde(caixa);
        return;
    }
    // A question to answer Yes is still to come; one that never comes is reported.
    if (!passos_.empty() && passos_.front().responderSim) {
        // The question would come up as a message box in front, so another window here means it
        // has not appeared yet. On the 30th such tick, about three seconds at 100 ms each, the
        // step is dropped so that those behind it can go on.
        if (++esperandoPergunta_ < TiquesPergunta)
            return;
        const Passo passo = passos_.front();
        passos_.pop_front();
        pendentes << passo.janela + QStringLiteral(": the question ") + passo.descricao;
    }
    esperandoPergunta_ = 0;
    // The error form's text becomes a failure and the form is then closed below, without using up
    // a step.
    if (frente->objectName() == QLatin1String("F_Erro")) {
        const auto *texto = frente->findChild<QPlainTextEdit *>();
        falhas
            << QStringLiteral("the error form: %1").arg(texto ? texto->toPlainText() : QString());
    } else if (!passos_.empty() && passos_.front().janela == frente->objectName()) {
        // A window the next step is not meant for falls through to being closed, which may uncover
        // the one the step waits for. The step is copied before it leaves the queue because the
        // action runs later.
        const Passo passo = passos_.front();
        passos_.pop_front();
        // The window waits until its action has returned, modal runs it opened included.
        agindo_ << frente;
        QTimer::singleShot(0, frente, [this, passo, alvo = QPointer<QWidget>(frente)] {
            if (alvo)
                passo.acao(alvo);
            agindo_.removeOne(alvo);
        });
        return;
    }
    // Nothing more to do in it.
    fechando_ = frente;
    // Closing may ask a question in a modal run of its own, so it is posted: this tick returns
    // first and later ticks can answer.
    QTimer::singleShot(0, frente, [alvo = QPointer<QWidget>(frente)] {
        if (alvo)
            alvo->close();
    });
}

// Ends the walk early. Setting terminou_ lets Percorre leave its main loop, and a second timer
// goes on closing windows there and inside modal runs still open.
void PercursoTelas::Encerra()
{
    terminou_ = true;
    relogio_.stop();
    // The windows are closed from the front, questions answered with their escape button, so
    // that the nested modal runs end; a window that still refuses leaves the process stuck in
    // its run, and the walk's failures are reported before the process ends.
    auto *fecha = new QTimer(this);
    auto *tentativas = new int(0);
    connect(fecha, &QTimer::timeout, this, [this, fecha, tentativas] {
        QWidget *frente = Frente();
        if (!frente) {
            fecha->stop();
            return;
        }
        // The count covers all windows together: 100 attempts at 50 ms are about five seconds.
        // Ordinary exit handling is skipped because the modal run that is stuck would not return.
        if (++*tentativas > 100) {
            std::fprintf(stderr, "the walk could not close %s:\n%s\n", qPrintable(Nome(frente)),
                         qPrintable(falhas.join(u'\n')));
            std::_Exit(1);
        }
        if (auto *caixa = qobject_cast<QMessageBox *>(frente); caixa && caixa->escapeButton())
            caixa->escapeButton()->click();
        else
            frente->close();
    });
    fecha->start(50);
}

void PercursoTelas::Percorre(const std::function<void()> &abre, int segundos)
{
    // The timer starts before the screen is opened, because abre may itself block in a modal run
    // that only the ticks can bring to an end.
    relogio_.start(100);
    QElapsedTimer tempo;
    tempo.start();
    abre();
    QTimer limite;
    limite.setSingleShot(true);
    connect(&limite, &QTimer::timeout, this, [this] {
        falhas << QStringLiteral("the walk ran out of time");
        Encerra();
    });
    limite.start(segundos * 1000);
    while (!terminou_)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    relogio_.stop();
    // Windows an ended walk is still closing.
    QElapsedTimer fim;
    fim.start();
    // Encerra works through its own timer, so events must go on being handled for its windows to
    // close. After an ordinary end nothing is in front and the loop is passed over.
    while (Frente() && fim.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
    // Steps still queued were never reached, so a walk that went well leaves pendentes empty.
    for (const Passo &passo : passos_)
        pendentes << passo.janela + QStringLiteral(": ") + passo.descricao;
    QApplication::processEvents();
}

} // namespace vex::test
