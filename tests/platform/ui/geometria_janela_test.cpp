// How a form takes its place on the screen when it opens: within the available area, its content
// scrolling below the tool bar when it needs more room, a fixed border keeping the size the form
// gave itself, a maximized form filling the screen, a grid's columns shown.
#include "platform/ui/barra_ferramentas.h"
#include "platform/ui/form.h"
#include "platform/ui/geometria_janela.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "tests/platform/ui/qstring_printer.h"

using namespace vex::platform;

namespace {

// A base window as the bases build it: the tool bar with an exit button, then the content.
class Janela : public Form {
public:
    Janela(bool fixa, QWidget *conteudo = nullptr)
    {
        CriaPainelBarra(this, ToolBar1);
        B_Sair = CriaBotao(ToolBar1, "B_Sair", QStringLiteral("&Sair"));
        DefineBorda(this, fixa);
        CentralizaAoExibir(this);
        Rotulo = new QLabel(QStringLiteral("Rótulo"), this);
        layout()->addWidget(Rotulo);
        if (conteudo) {
            conteudo->setParent(this);
            layout()->addWidget(conteudo);
        }
    }
    void FormShow() override
    {
        if (aoExibir)
            aoExibir();
        if (maximizar)
            setWindowState(windowState() | Qt::WindowMaximized);
    }

    QWidget *ToolBar1 = nullptr;
    QToolButton *B_Sair = nullptr;
    QLabel *Rotulo = nullptr;
    bool maximizar = false;
    std::function<void()> aoExibir;
};

QRect Area()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The window's frame, as the window manager will draw it, lies within the available area.
void EsperaNaTela(const QWidget &janela)
{
    const QRect moldura = janela.geometry().marginsAdded(MolduraJanela(&janela));
    EXPECT_TRUE(Area().contains(moldura))
        << moldura.x() << "," << moldura.y() << " " << moldura.width() << "x" << moldura.height();
}

bool Fixada(const QWidget &janela)
{
    return janela.minimumSize() == janela.maximumSize();
}

// A widget that needs a given room.
QWidget *Conteudo(const QSize &minimo)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("Conteudo"));
    w->setMinimumSize(minimo);
    return w;
}

} // namespace

// A fixed border keeps the size the form gave itself, not its content's size hint, and the user
// cannot drag it; a text that grows while the window is open leaves the window as it is.
TEST(GeometriaJanela, FixedBorderKeepsTheSizeTheFormGaveItself)
{
    Janela janela(true);
    janela.resize(420, 260);
    janela.Show();
    EXPECT_EQ(janela.size(), QSize(420, 260));
    EXPECT_TRUE(Fixada(janela));
    janela.Rotulo->setText(QString(300, QChar(u'x')));
    QApplication::processEvents();
    EXPECT_EQ(janela.size(), QSize(420, 260));
    EXPECT_FALSE(janela.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EsperaNaTela(janela);
}

// A sizeable border lets the user drag the window's size.
TEST(GeometriaJanela, SizeableBorderIsNotPinned)
{
    Janela janela(false);
    janela.resize(420, 260);
    janela.Show();
    EXPECT_EQ(janela.size(), QSize(420, 260));
    EXPECT_FALSE(Fixada(janela));
}

// A window asked larger than the screen, or with content that needs more room than the screen
// has, opens within the available area: the content scrolls, the tool bar stays in view.
TEST(GeometriaJanela, WindowLargerThanTheScreenFitsAndItsContentScrolls)
{
    const struct {
        const char *caso;
        bool fixa;
        QSize pedido;
        QSize conteudo;
        bool rola;
    } casos[] = {
        {"fixed border, tall content", true, {200, 400}, {600, 3000}, true},
        {"sizeable, wide content", false, {500, 200}, {3000, 500}, true},
        {"fixed border, size past the screen", true, {4000, 3000}, {100, 100}, false},
        {"sizeable, size past the screen", false, {4000, 3000}, {100, 100}, false},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        Janela janela(caso.fixa, Conteudo(caso.conteudo));
        janela.resize(caso.pedido);
        janela.Show();
        EsperaNaTela(janela);
        auto *rolagem = janela.findChild<QScrollArea *>(QStringLiteral("sbConteudo"));
        ASSERT_EQ(rolagem != nullptr, caso.rola);
        if (rolagem) {
            // Only the direction that does not fit scrolls.
            QApplication::processEvents();
            if (caso.conteudo.width() < Area().width())
                EXPECT_GE(rolagem->viewport()->width(), caso.conteudo.width());
            if (caso.conteudo.height() < Area().height())
                EXPECT_GE(rolagem->viewport()->height(), caso.conteudo.height());
            EXPECT_TRUE(rolagem->isAncestorOf(janela.findChild<QWidget *>("Conteudo")));
            EXPECT_TRUE(rolagem->isAncestorOf(janela.Rotulo));
            EXPECT_FALSE(rolagem->isAncestorOf(janela.B_Sair));
        }
        const QRect botao(janela.B_Sair->mapTo(&janela, QPoint()), janela.B_Sair->size());
        EXPECT_TRUE(janela.rect().contains(botao));
        janela.hide();
    }
}

// A form that maximizes itself fills the screen even with a fixed border, can be restored by the
// user, and restores to a size that fits.
TEST(GeometriaJanela, MaximizedFormFillsTheScreenWhateverItsBorder)
{
    Janela janela(true);
    janela.maximizar = true;
    janela.resize(4000, 3000);
    janela.Show();
    EXPECT_TRUE(janela.isMaximized());
    EXPECT_FALSE(Fixada(janela));
    EXPECT_TRUE(janela.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    // The size it restores to leaves room for a frame.
    const QRect normal = janela.normalGeometry();
    EXPECT_TRUE(Area().contains(normal))
        << normal.x() << "," << normal.y() << " " << normal.width() << "x" << normal.height();
    EXPECT_LT(normal.width(), Area().width());
    EXPECT_LT(normal.height(), Area().height());
}

// A window with a grid opens wide enough for the grid's columns, as far as the screen allows, and
// no wider: the grid lies in a panel the show handler shows, laid out only as the window shows.
TEST(GeometriaJanela, GridWindowOpensWideEnoughForItsColumns)
{
    const struct {
        const char *caso;
        int colunas;
        int largura;
        int janela; // the width the window keeps, 0 when it must widen
    } casos[] = {
        {"columns that fit the window", 3, 80, 400},
        {"columns that fit the screen", 5, 110, 0},
        {"columns wider than the screen", 12, 300, 0},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.caso);
        auto *painel = new QWidget;
        auto *grade = new QTableView(painel);
        (new QVBoxLayout(painel))->addWidget(grade);
        painel->hide();
        QStandardItemModel modelo(3, caso.colunas);
        grade->setModel(&modelo);
        for (int c = 0; c < caso.colunas; ++c)
            grade->setColumnWidth(c, caso.largura);
        Janela janela(true, painel);
        janela.aoExibir = [painel] { painel->show(); };
        janela.resize(400, 250);
        janela.Show();
        QApplication::processEvents();
        EsperaNaTela(janela);
        if (caso.janela)
            EXPECT_EQ(janela.width(), caso.janela);
        else if (caso.colunas * caso.largura < Area().width() - 100)
            EXPECT_GE(grade->viewport()->width(), grade->horizontalHeader()->length());
        else
            // As wide as the screen, short of a usual frame's borders.
            EXPECT_GE(janela.frameGeometry().width(), Area().width() - 8);
        janela.hide();
    }
}

// A fixed window's own code may still change its size, while it is shown and between shows; it
// stays fixed at the new size.
TEST(GeometriaJanela, FixedWindowTakesTheSizeItsCodeGivesIt)
{
    Janela janela(true);
    janela.resize(420, 260);
    janela.Show();
    RedimensionaJanela(&janela, QSize(420, 200));
    EXPECT_EQ(janela.size(), QSize(420, 200));
    EXPECT_TRUE(Fixada(janela));
    janela.Close();
    janela.resize(500, 300);
    janela.Show();
    EXPECT_EQ(janela.size(), QSize(500, 300));
    EXPECT_TRUE(Fixada(janela));
    EsperaNaTela(janela);
}
