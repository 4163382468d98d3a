#pragma once
// A detail form that shows its row read-only passes it on to the forms it opens: while such a
// form is shown, every other form that shows takes no edits in its data-aware controls and data
// grids, and writes nothing through its datasets (a write tells the user why and is refused),
// until it hides again. Detail forms that show themselves read-only are marked and left to do it.
#include <QPointer>

class QWidget;

namespace vex::platform {

class EscopoSomenteLeitura {
public:
    // Starts the read-only display of `origem`, until the object goes. Scopes nest.
    explicit EscopoSomenteLeitura(QWidget *origem);
    ~EscopoSomenteLeitura();
    EscopoSomenteLeitura(const EscopoSomenteLeitura &) = delete;
    EscopoSomenteLeitura &operator=(const EscopoSomenteLeitura &) = delete;

    // Whether a form is showing its row read-only now.
    static bool Ativo();

private:
    QPointer<QWidget> origem_;
};

// Marks a form that shows itself read-only when a read-only form opens it (a detail form in an
// entry call): while marked, the scope leaves its controls to it.
void MarcaSomenteLeituraPropria(QWidget *form, bool marca);

} // namespace vex::platform
