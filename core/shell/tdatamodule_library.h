#pragma once
// The library's data module: the one database session "Data_Base" that every query of the
// library names, the translation dispatcher that the translated forms follow, and the grid
// toolkit's localizer.
#include <QObject>

class LocalizadorGrade;

namespace vex::platform {
class Database;
class LangDispatcher;
} // namespace vex::platform

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    explicit TDataModule_Library(QObject *owner = nullptr);
    ~TDataModule_Library() override;

    // The session. Its parameter list is replaced by the host's lines when the host hands over
    // its connection.
    vex::platform::Database *Database1;
    // Languages 1 Portuguese, 2 Spanish, 3 English; 1 until the host chooses.
    vex::platform::LangDispatcher *siLangDispatcher_Main;
    // Inactive unless the translation file lies beside the host program.
    LocalizadorGrade *cxLocalizer;

    void DataModuleCreate();
};

extern TDataModule_Library *DataModule_Library;

// The grid toolkit's translation file, looked for in the host program's folder.
inline constexpr const char *ArquivoTraducaoGrade = "traducaodevexpress.ini";
