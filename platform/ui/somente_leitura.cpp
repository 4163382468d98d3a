/*
 * Makes forms that show while a scope is alive read-only, and puts them back when they hide or the
 * last scope ends. The scopes share one watcher, created by the first and deleted by the last;
 * installed on the application object, it sees the show and hide events of the forms. A form is
 * saved and protected when it shows, and dropping its entry restores it.
 */
#include "platform/ui/somente_leitura.h"

#include "platform/db/dataset.h"
#include "platform/ui/direitos_formulario.h"
#include "platform/ui/form.h"
#include "platform/ui/objetos_salvos.h"

#include <QCoreApplication>
#include <QEvent>

#include <list>
#include <memory>
#include <vector>

namespace vex::platform {

namespace {

const char *const PropriedadePropria = "vexSomenteLeituraPropria";

// A form shown while the scope is active: its controls and datasets as they were.
struct FormularioAberto {
    QPointer<QWidget> form;
    TSavedObjects controles;
    ProtecaoDataSets datasets;
    ~FormularioAberto() { controles.Restaura(); }
};

// Watches the forms that show and hide while a scope is active.
class Vigia : public QObject {
public:
    std::vector<QPointer<QWidget>> origens;
    // A list keeps its entries in place as it grows. FormularioAberto restores the controls on
    // destruction, so relocating an entry would undo the protection early.
    std::list<FormularioAberto> abertos;

    bool eventFilter(QObject *objeto, QEvent *evento) override
    {
        if (evento->type() != QEvent::Show && evento->type() != QEvent::Hide)
            return false;
        auto *form = qobject_cast<Form *>(objeto);
        if (!form || !form->isWindow() || form->property(PropriedadePropria).toBool())
            return false;
        for (const QPointer<QWidget> &origem : origens)
            if (origem == form)
                return false;
        if (evento->type() == QEvent::Show)
            Abre(form);
        else
            Fecha(form);
        return false;
    }

    void Abre(QWidget *form)
    {
        // One entry per form: a second would save the controls as the first left them.
        for (const FormularioAberto &aberto : abertos)
            if (aberto.form == form)
                return;
        FormularioAberto &aberto = abertos.emplace_back();
        aberto.form = form;
        aberto.controles.SalvaControles(form);
        // Inserts, changes and deletions are refused alike, so the kind passed on is fixed.
        aberto.datasets.Protege(ComponentesDataSet(form), [](Dataset &, UpdateKind, bool) {
            RecusaSemDireito(true, ukModify);
        });
    }

    void Fecha(QWidget *form)
    {
        abertos.remove_if([form](const FormularioAberto &aberto) { return aberto.form == form; });
    }
};

Vigia *&VigiaAtivo()
{
    static Vigia *vigia = nullptr;
    return vigia;
}

} // namespace

EscopoSomenteLeitura::EscopoSomenteLeitura(QWidget *origem) : origem_(origem)
{
    Vigia *&vigia = VigiaAtivo();
    if (!vigia) {
        vigia = new Vigia;
        if (QCoreApplication *app = QCoreApplication::instance())
            app->installEventFilter(vigia);
    }
    vigia->origens.emplace_back(origem);
}

EscopoSomenteLeitura::~EscopoSomenteLeitura()
{
    Vigia *&vigia = VigiaAtivo();
    if (!vigia)
        return;
    auto &origens = vigia->origens;
    // Removes one entry only, the latest for this origin, since nested scopes may repeat it. If
    // the origin was already destroyed, both pointers are null and still match.
    for (auto it = origens.rbegin(); it != origens.rend(); ++it)
        if (*it == origem_) {
            origens.erase(std::next(it).base());
            break;
        }
    if (origens.empty()) {
        // Whatever is still open gets its controls and datasets back.
        delete vigia;
        vigia = nullptr;
    }
}

bool EscopoSomenteLeitura::Ativo()
{
    return VigiaAtivo() != nullptr;
}

void MarcaSomenteLeituraPropria(QWidget *form, bool marca)
{
    form->setProperty(PropriedadePropria, marca);
}

} // namespace vex::platform
