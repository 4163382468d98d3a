#pragma once
// The base of the report selection dialogs: a tool bar with preview, print and exit. The derived
// form binds its handlers to the preview and print buttons; the base runs them so that a second
// click while one runs does nothing.
#include "platform/ui/dialog_service.h"
#include "platform/ui/form.h"
#include "platform/ui/notify_event.h"

class QMenu;
class QToolBar;
class QToolButton;

class TF_Print_Form : public vex::platform::Form {
    Q_OBJECT
public:
    explicit TF_Print_Form(QWidget *owner = nullptr);

    // components
    QToolBar *ToolBar1;
    QToolButton *B_Visualiza;
    QToolButton *B_Imprime;
    QToolButton *B_Sair;
    vex::platform::PrintRequest PrintDialog1; // offers page ranges; the derived form opens it
    QMenu *PopupMenu1;

    // The buttons' click handlers as the derived form binds them (before FormCreate runs).
    vex::platform::NotifyEvent B_VisualizaClick;
    vex::platform::NotifyEvent B_ImprimeClick;

    // handlers
    void FormCreate() override;
    void FormShow() override;
    void ExecutaVisualizacao(QObject *Sender);
    void ExecutaImpressao(QObject *Sender);

    // Opens PrintDialog1 through the dialog service; false when the user cancels.
    bool PrintDialog1Execute();

private:
    void Executa(const vex::platform::NotifyEvent &evento, QObject *Sender);

    vex::platform::NotifyEvent EventoVisualizaFilho;
    vex::platform::NotifyEvent EventoImprimeFilho;
    bool BotaoClicado = false;
};
