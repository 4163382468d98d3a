#pragma once
// The control grid of the criteria dialog: a fixed number of row panels over a dataset. The panel
// of the current row holds the real data-aware controls; the other panels show their rows' values
// as text, and a click on one makes its row the current one. The panels follow the dataset as it
// scrolls, grows and shrinks, with a scroll bar when it has more rows than panels.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QHBoxLayout;
class QLabel;
class QScrollBar;
class QStackedLayout;

namespace vex::platform {
class DataSource;
} // namespace vex::platform

class GradeControles : public QWidget {
    Q_OBJECT
public:
    explicit GradeControles(int LinhasVisiveis, QWidget *parent = nullptr);

    void SetDataSource(vex::platform::DataSource *Fonte);
    // A column: the control that edits the current row, and the field the other rows show.
    void AdicionaColuna(QWidget *Controle, const QString &Campo, int Largura);

    int LinhasVisiveis() const { return int(paineis_.size()); }
    int LinhaNoTopo() const { return topo_; }
    // The panel that holds the controls.
    int PainelAtivo() const { return painelAtivo_; }
    // The text a panel shows in a column ("" on the active panel and past the last row).
    QString TextoDoPainel(int Painel, int Coluna) const;
    // What a click on a panel does: its row becomes the current one.
    void ClicaPainel(int Painel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Painel {
        QWidget *quadro = nullptr;
        QStackedLayout *pilha = nullptr;
        QWidget *textos = nullptr;
        QHBoxLayout *linhaTextos = nullptr;
        QWidget *lugar = nullptr;
        QHBoxLayout *linhaLugar = nullptr;
        std::vector<QLabel *> rotulos;
    };

    void Atualiza();
    void Rola(int Topo);

    std::vector<Painel> paineis_;
    std::vector<QString> campos_;
    QWidget *controles_;
    QHBoxLayout *linhaControles_;
    QScrollBar *barra_;
    QPointer<vex::platform::DataSource> fonte_;
    int topo_ = 0;
    int painelAtivo_ = -1;
    bool atualizando_ = false;
};
