#pragma once
// The language the pages show their texts in, as far as a page needs to
// know it: which one is chosen (a page formats numbers after it), a text in
// that language, and a signal when the choice changes. The window's
// UiLanguage (app/UiLanguage.h) owns the choice and the catalogues and keeps
// this up to date; without it every text stays as written.

#include <QObject>
#include <QString>
#include <functional>

namespace lmk {

enum class Language { Specified, English, German };

class PageLanguage : public QObject {
    Q_OBJECT
  public:
    static PageLanguage &instance();

    Language language() const { return m_language; }
    // `source` in the language chosen.
    static QString translate(const QString &source);

    // The window's side: how a text is translated, and the choice made.
    void setTranslation(std::function<QString(const QString &)> translate);
    void setLanguage(Language language);

  signals:
    void languageChanged(lmk::Language language);

  private:
    PageLanguage() = default;

    Language m_language = Language::Specified;
    std::function<QString(const QString &)> m_translate;
};

} // namespace lmk
