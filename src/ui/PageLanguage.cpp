#include "ui/PageLanguage.h"

namespace lmk {

PageLanguage &PageLanguage::instance() {
    static PageLanguage language;
    return language;
}

QString PageLanguage::translate(const QString &source) {
    const PageLanguage &self = instance();
    return self.m_translate ? self.m_translate(source) : source;
}

void PageLanguage::setTranslation(std::function<QString(const QString &)> translate) {
    m_translate = std::move(translate);
}

void PageLanguage::setLanguage(Language language) {
    m_language = language;
    emit languageChanged(language);
}

} // namespace lmk
