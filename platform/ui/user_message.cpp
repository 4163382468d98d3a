/*
 * Turns an exception into a sentence for the user, naming the field by its caption where one can
 * be traced. UserMessage picks the branch by exception type: a field error carries its own field,
 * while a database error is sorted by SQLSTATE and, for the states that concern a value, traced to
 * a field with the help of the sender's control or grid. The branches translate their texts
 * through Words, and Say fills in caption, value and limit. An empty result means there is no
 * wording, and ShownMessage then falls back to the exception's own text.
 */
#include "platform/ui/user_message.h"

#include "platform/db/error_field.h"
#include "platform/db/field.h"
#include "platform/db/field_errors.h"
#include "platform/db/format.h"
#include "platform/ui/application.h"
#include "platform/ui/db_control.h"
#include "platform/ui/db_grid.h"
#include "platform/ui/field_caption.h"

namespace vex::platform {

namespace {

// Must equal the context literal in the QT_TRANSLATE_NOOP marks below: those register the texts
// and this looks them up, so a mismatch would leave them untranslated.
constexpr const char *Context = "vex::platform::UserMessage";

// A text of this file in the language of the sender's library.
class Words {
public:
    explicit Words(const QObject *sender) : app_(Application::Of(sender)) {}

    QString operator()(const char *text) const { return app_.Language().Translate(Context, text); }

    // A number in the language's separators, with `decimals` places.
    QString Number(const Decimal &value, int decimals) const
    {
        // With 2 decimals the picture is ",0.00"; zero or a negative scale gives ",0", without a
        // decimal point.
        const QString picture =
            decimals > 0 ? QStringLiteral(",0.") + QString(decimals, u'0') : QStringLiteral(",0");
        QString text = FormatDecimal(picture, value);
        const QLocale locale = app_.Language().Locale();
        const QChar point = locale.decimalPoint().at(0), group = locale.groupSeparator().at(0);
        const FormatSettings &process = ProcessFormat();
        // The text comes with the process separators, which are exchanged for the language's here.
        // Both change in one pass over the characters: where the process writes 1,234.50 and the
        // language 1.234,50, replacing one separator throughout and then the other would merge the
        // two.
        for (QChar &c : text) {
            if (c == process.DecimalSeparator)
                c = point;
            else if (c == process.ThousandSeparator)
                c = group;
        }
        return text;
    }

private:
    Application &app_;
};

// Each message comes in two forms: naming the field, and for a field no screen names.
struct Sentence {
    // Say takes `unnamed` when the caption is empty, so that form must do without %1; it may still
    // use %2 and %3.
    const char *named;
    const char *unnamed;
};

// The pattern with %1 the caption, %2 what was typed and %3 a limit, each put in once (a caption
// such as "%ICMS" is never read as a place of its own).
QString Fill(const QString &pattern, const QString &caption, const QString &text = {},
             const QString &limit = {})
{
    QString out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // Past the end `next` is a null character, so a closing % is copied as it stands, as is a
        // % before anything but 1, 2 or 3.
        const QChar next = i + 1 < pattern.size() ? pattern[i + 1] : QChar();
        if (pattern[i] == u'%' && next >= u'1' && next <= u'3') {
            // What goes in is not scanned again: a typed "5%3" stays "5%3". The extra step skips
            // the digit.
            out += next == u'1' ? caption : next == u'2' ? text : limit;
            ++i;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

QString Say(const Words &words, const Sentence &sentence, const QString &caption,
            const QString &text = {}, const QString &limit = {})
{
    // Values a pattern has no place for are dropped: the unnamed TooLong has no %3, so the length
    // passed to it does not show.
    return Fill(words(caption.isEmpty() ? sentence.unnamed : sentence.named), caption, text, limit);
}

// clang-format off
const Sentence NotANumber{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "\"%2\" não é um número válido para o campo \"%1\"."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "\"%2\" não é um número válido.")};
const Sentence NotAnInteger{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O campo \"%1\" aceita apenas números inteiros (\"%2\" tem casas decimais)."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O valor deve ser um número inteiro (\"%2\" tem casas decimais).")};
const Sentence TooManyDecimals{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O campo \"%1\" aceita no máximo %3 casas decimais (\"%2\" tem mais)."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O valor aceita no máximo %3 casas decimais (\"%2\" tem mais).")};
const Sentence TooLarge{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O valor %2 excede o limite do campo \"%1\". O maior valor aceito é %3."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O valor %2 excede o limite do seu campo. O maior valor aceito é %3.")};
const Sentence TooSmall{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O valor %2 excede o limite do campo \"%1\". O menor valor aceito é %3."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O valor %2 excede o limite do seu campo. O menor valor aceito é %3.")};
const Sentence Overflow{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "Um valor do campo \"%1\" excede o limite do campo."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "Um valor informado excede o limite do seu campo.")};
const Sentence NotADate{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "\"%2\" não é uma data válida para o campo \"%1\"."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "\"%2\" não é uma data válida.")};
const Sentence NotATime{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "\"%2\" não é um horário válido para o campo \"%1\"."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "\"%2\" não é um horário válido.")};
const Sentence Incomplete{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O valor \"%2\" do campo \"%1\" está incompleto."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O valor \"%2\" está incompleto.")};
const Sentence TooLong{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O campo \"%1\" aceita no máximo %3 caracteres."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "Um texto informado excede o tamanho do seu campo.")};
const Sentence Required{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O campo \"%1\" é obrigatório."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "Um campo obrigatório não foi informado.")};
const Sentence CheckRefused{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O valor do campo \"%1\" não é aceito."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "Um valor informado não é aceito.")};
const Sentence NotRegistered{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O valor do campo \"%1\" não está cadastrado."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "Um valor informado não está cadastrado.")};
const Sentence AlreadyRegistered{
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O valor do campo \"%1\" já está cadastrado."),
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "Este registro já está cadastrado.")};
const char *const HasDependents =
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O registro não pode ser excluído porque há registros que dependem dele.");
const char *const InvalidValue =
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "Um valor informado não é válido.");
const char *const ConnectionLost =
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "A conexão com o banco de dados foi perdida. Os valores digitados continuam na tela, mas não foram gravados.");
const char *const ChangedByAnother =
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "O registro foi alterado ou excluído por outro usuário. Saia e entre novamente na tela para ver os dados atuais.");
const char *const SaveUndone =
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "A gravação foi desfeita porque uma das operações falhou.");
const char *const ControlsRemoved =
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "Caracteres de controle foram retirados do texto do campo \"%1\".");
const char *const ControlsRemovedUnnamed =
    QT_TRANSLATE_NOOP("vex::platform::UserMessage", "Caracteres de controle foram retirados do texto informado.");
// clang-format on

QString CaptionOf(const Field *field, const QObject *sender)
{
    return field ? FieldCaption(*field, sender) : QString();
}

// A value beyond its column: the largest (or smallest) value the column takes.
QString BeyondLimit(const Words &words, const QString &caption, const QString &shown,
                    const Decimal &largest, int decimals, bool negative)
{
    // The range is taken as symmetric, so the smallest value is the largest negated. With a
    // largest value of 999.99, 2 decimals and a negative entry, the limit reads -999,99 in a
    // language with a decimal comma, and the sentence is TooSmall.
    const QString limit = words.Number(negative ? -largest : largest, decimals);
    return Say(words, negative ? TooSmall : TooLarge, caption, shown, limit);
}

QString ForFieldValue(const FieldValueError &error, const QObject *sender, bool &named)
{
    const Words words(sender);
    const QString caption = CaptionOf(error.GetField(), sender);
    named = !caption.isEmpty();
    const QString &text = error.Text();
    using Reason = FieldValueError::Reason;
    switch (error.GetReason()) {
    case Reason::NotANumber:
        return Say(words, NotANumber, caption, text);
    case Reason::NotAnInteger:
        return Say(words, NotAnInteger, caption, text);
    case Reason::TooManyDecimals:
        return Say(words, TooManyDecimals, caption, text, QString::number(error.Decimals()));
    case Reason::OutOfRange:
        // The sign comes from the typed text, blanks aside: " -1000" is reported against the
        // smallest value, "1000" against the largest.
        return BeyondLimit(words, caption, text, error.Largest(), error.Decimals(),
                           text.trimmed().startsWith(u'-'));
    case Reason::NotADate:
        return Say(words, NotADate, caption, text);
    case Reason::NotATime:
        return Say(words, NotATime, caption, text);
    case Reason::Incomplete:
        return Say(words, Incomplete, caption, text);
    case Reason::Required:
        return Say(words, Required, caption);
    }
    return {};
}

// The dataset the control or grid that raised an error edits, and the field typed into there.
std::pair<Dataset *, const Field *> EditedBySender(const QObject *sender)
{
    // Climbs from the sender through its parents, since the object that raised the error may sit
    // inside the control or grid, and stops at the first of either. Without a sender, or with
    // neither above it, both results are null.
    for (const QObject *o = sender; o; o = o->parent()) {
        if (auto *control = dynamic_cast<const DataAwareControl *>(o)) {
            Field *field = control->BoundField();
            return {field ? field->DataSet() : nullptr, field};
        }
        if (auto *grid = qobject_cast<const DBGrid *>(o)) {
            Dataset *dataset = grid->DataSet();
            // The column is checked against the grid's count before it serves as an index. With no
            // valid current column the dataset is still returned, with a null field.
            const int column = grid->CurrentColumn();
            const Field *field = dataset && column >= 0 && column < grid->ColumnCount()
                                     ? dataset->FindField(grid->Column(column).FieldName())
                                     : nullptr;
            return {dataset, field};
        }
    }
    return {nullptr, nullptr};
}

bool ConnectionState(const QString &state)
{
    // SQLSTATE class 08 is matched by its first two characters but the 57P codes in full, because
    // class 57 also holds states, such as a cancelled query, that leave the connection open.
    return state.startsWith(QLatin1String("08")) || state == QLatin1String("57P01") ||
           state == QLatin1String("57P02") || state == QLatin1String("57P03");
}

QString ForDatabase(const DatabaseError &error, const QObject *sender, bool &named)
{
    const Words words(sender);
    const QString &state = error.SqlState();
    // The states tested first concern the connection, the row or the transaction as a whole, so
    // they are answered before any field is sought and `named` stays false, as UserMessage set it.
    if (ConnectionState(state))
        return words(ConnectionLost);
    if (state == QLatin1String(sqlstate::RowNotFound) ||
        state == QLatin1String(sqlstate::RowsAmbiguous))
        return words(ChangedByAnother);
    if (state == QLatin1String(sqlstate::TransactionRolledBack))
        return words(SaveUndone);
    const bool known =
        state == QLatin1String(sqlstate::NumericOverflow) ||
        state == QLatin1String(sqlstate::StringTooLong) ||
        state == QLatin1String(sqlstate::NotNull) || state == QLatin1String(sqlstate::ForeignKey) ||
        state == QLatin1String(sqlstate::Unique) || state == QLatin1String(sqlstate::Check);
    if (!known) {
        // Values the server cannot read: bad text for a number or a date, a date out of range.
        if (state == QLatin1String("22P02") || state == QLatin1String("22007") ||
            state == QLatin1String("22008") || state == QLatin1String("22018"))
            return words(InvalidValue);
        // Other states have no wording here; the empty result lets the caller show the error's own
        // text.
        return {};
    }
    // The sender's dataset and field are passed to FieldOfError as context. The field it returns
    // may be null; its value, limits and `deleting` flag feed the sentences below.
    const auto [edited, typed] = EditedBySender(sender);
    const ErrorField culprit = FieldOfError(error, edited, typed);
    const QString caption = CaptionOf(culprit.field, sender);
    named = !caption.isEmpty();
    if (state == QLatin1String(sqlstate::NumericOverflow)) {
        if (!culprit.field)
            return Say(words, Overflow, QString());
        // The refused value is written with the scale of its own normalized form, not the
        // column's, while the limit takes the scale of the largest value.
        const Decimal value = culprit.value.AsDecimal();
        const int decimals = culprit.largest.Scale();
        return BeyondLimit(words, caption, words.Number(value, value.Normalized().Scale()),
                           culprit.largest, decimals, value.IsNegative());
    }
    if (state == QLatin1String(sqlstate::StringTooLong))
        return Say(words, TooLong, caption, QString(), QString::number(culprit.maxLength));
    if (state == QLatin1String(sqlstate::NotNull))
        return Say(words, Required, caption);
    // A foreign key fails in two ways: deleting a row that others still point to, or storing a
    // value that has no row to point to.
    if (state == QLatin1String(sqlstate::ForeignKey))
        return culprit.deleting ? words(HasDependents) : Say(words, NotRegistered, caption);
    if (state == QLatin1String(sqlstate::Unique))
        return Say(words, AlreadyRegistered, caption);
    // Only the check state of the `known` list is left here. A state added to that list needs its
    // own branch above, or it would be worded as a refused check.
    return Say(words, CheckRefused, caption);
}

} // namespace

QString UserMessage(const std::exception &error, const QObject *sender, bool *namesField)
{
    bool named = false;
    // Cleared before the work starts, so the caller reads false even if wording the message
    // throws.
    if (namesField)
        *namesField = false;
    try {
        QString message;
        // A ConvertError that is neither of the first two types gets the general text, which names
        // no field; any other exception leaves the message empty.
        if (auto *value = dynamic_cast<const FieldValueError *>(&error))
            message = ForFieldValue(*value, sender, named);
        else if (auto *database = dynamic_cast<const DatabaseError *>(&error))
            message = ForDatabase(*database, sender, named);
        else if (dynamic_cast<const ConvertError *>(&error))
            message = Words(sender)(InvalidValue);
        if (namesField)
            *namesField = named && !message.isEmpty();
        return message;
    } catch (...) {
        // Wording a message never fails the showing of the error.
    }
    return {};
}

QString TechnicalMessage(const std::exception &error)
{
    // The detail is added only when the message does not already contain it, so it is not shown
    // twice.
    QString text = ExceptionMessage(error);
    if (auto *database = dynamic_cast<const DatabaseError *>(&error);
        database && !database->Detail().isEmpty() && !text.contains(database->Detail()))
        text += u'\n' + database->Detail();
    return text;
}

QString ShownMessage(const std::exception &error, const QObject *sender)
{
    const QString message = UserMessage(error, sender);
    // The fallback is the exception's message alone, without the detail line that TechnicalMessage
    // appends.
    return message.isEmpty() ? ExceptionMessage(error) : message;
}

QString InvalidDateMessage(const QString &caption, const QString &text, const QObject *sender)
{
    return Say(Words(sender), NotADate, caption, text);
}

QString ControlCharactersRemoved(const QString &caption, const QObject *sender)
{
    const Words words(sender);
    return caption.isEmpty() ? words(ControlsRemovedUnnamed)
                             : Fill(words(ControlsRemoved), caption);
}

} // namespace vex::platform
