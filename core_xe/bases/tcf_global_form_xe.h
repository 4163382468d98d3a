#pragma once
// The root of every window of the second and third libraries: the white tool bar at the top, the
// key preview with Enter moving on, and the update roles of a query's fields.
#include "platform/db/field.h"
#include "platform/ui/form.h"

#include <QStringList>

class QFrame;

namespace vex::platform {
class Query;
} // namespace vex::platform

class TCF_Global_FormXE : public vex::platform::Form {
    Q_OBJECT
public:
    explicit TCF_Global_FormXE(QWidget *owner = nullptr);

    // components
    QFrame *Panel_ToolBar;
    QWidget *ToolBar1;

    // For each named field, in order: its update roles become exactly Flags and it is no longer
    // required. A name the dataset lacks raises its field-not-found error.
    static void SetFlagField(vex::platform::Query *DataSet, const QStringList &Field,
                             vex::platform::ProviderFlags Flags);
    // Every field named exactly like a key (case counts) is written, compared and key; every other
    // field loses its compared role.
    static void SetFlagKey(vex::platform::Query *DataSet, const QStringList &Keys);
};
