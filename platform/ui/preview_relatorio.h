#pragma once
// The preview window of banded reports of both generations: the viewer, page navigation by
// buttons, page number and keys, zoom, and printing from the preview. The report is generated into
// the viewer when the page number box first takes the focus.
#include "platform/ui/form.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QSpinBox;
class QToolButton;

namespace vex::platform {
class Report;
class ReportViewer;
} // namespace vex::platform

class TPreviewRelatorio : public vex::platform::Form {
    Q_OBJECT
public:
    explicit TPreviewRelatorio(QWidget *owner = nullptr);

    // components
    QToolButton *B_Sair;
    QToolButton *B_Imprime;
    QGroupBox *GB_Paginacao;
    QToolButton *SpeedButton3;
    QToolButton *SpeedButton4;
    QSpinBox *NumEdit1;
    QToolButton *SpeedButton5;
    QToolButton *SpeedButton6;
    QGroupBox *GB_Zoom;
    QComboBox *AdrockComboBox1;
    vex::platform::ReportViewer *ppViewer1;
    QLabel *L_Status;
    QMenu *PopupMenu1;

    bool Executed = false;
    // Whether the report went to the printer from this window since it was shown.
    bool Imprimiu = false;

    // Binds the viewer to the report and shows the window modally until it closes.
    void Execute(vex::platform::Report &report);

    // handlers
    void FormShow() override;
    void NumEdit1Enter();
    void NumEdit1Exit();
    void NumEdit1KeyDown(int &key, Qt::KeyboardModifiers shift);
    void ppViewer1PageChange();
    void ppViewer1StatusChange();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();
    void SpeedButton6Click();
    void B_ImprimeClick();
    void B_SairClick();
    void AdrockComboBox1Change();
    void MenuIrParaPaginaClick();
    void MenuZoomClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Scrolls the page by `steps` increments, up for negative steps.
    void Rola(Qt::Orientation direcao, int passos);
};
