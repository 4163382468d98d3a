#pragma once
// What the read-only mode of a detail form saves and gives back: whether the form's show handler
// was taken away, the state of each speed button and menu item it disabled, and the read-only
// switch of each data-aware control and data grid it made read-only. The list grows with the form
// (no fixed size), and saving again while states are saved first gives the saved ones back, so
// that a later restore never brings back states the mode itself set. A handler may still enable a
// button (a read-only form's refresh): what the button then starts meets the form's rights check.
#include <QPointer>
#include <QString>

#include <vector>

class QObject;
class QWidget;

struct TSavedObject {
    QPointer<QObject> Componente;
    QString ClassName;
    bool Enabled = false;
    bool ReadOnly = false;
};

class TSavedObjects {
public:
    // Elements in use, the show handler's element 0 included; 0 when nothing is saved.
    int Count() const { return salvou_ ? 1 + static_cast<int>(itens_.size()) : 0; }
    const std::vector<TSavedObject> &Itens() const { return itens_; }

    // Takes the show handler away, then walks the form's components in order (not into the forms
    // it owns): every speed button but `sair` and every menu item but `sairMenu` is saved and
    // disabled, every data-aware control and data grid saved and made read-only. Components of
    // other classes, descendants of the speed button and menu item included, are left alone.
    void Salva(QWidget *form, const QObject *sair, const QObject *sairMenu);
    // Only the data-aware controls and data grids, made read-only: a form opened by one that
    // shows its row read-only. Its show handler and buttons stay.
    void SalvaControles(QWidget *form);
    // Gives the show handler back (the controls stay as they are).
    void RestauraShow() { showRemovido_ = false; }
    // Whether the form's show handler is in place.
    bool ShowAtivo() const { return !showRemovido_; }
    // Gives everything saved back and empties the list.
    void Restaura();

private:
    void SalvaComponentes(QWidget *form, const QObject *sair, const QObject *sairMenu, bool botoes);

    bool salvou_ = false;
    bool showRemovido_ = false;
    std::vector<TSavedObject> itens_;
};
