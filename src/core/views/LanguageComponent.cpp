// Localised text views: the key's text, font and line spacing, refreshed on every language change.
#include "core/views/LanguageComponent.h"

#include "core/Language.h"
#include "platform/ui/View.h"

namespace {

Callback<> ChangeListener(LanguageComponent* component) {
  return Callback<>(component, &LanguageComponent::TransformLanuage);
}

}  // namespace

void LanguageComponent::Awake() {
  if (!m_text) m_text = Owner().GetText();
}

void LanguageComponent::Start() {
  Set();
  Language::GetInstance().AddEvent(ChangeListener(this));
  m_listening = true;
}

void LanguageComponent::OnDestroy() {
  // The language may already be gone when the whole tree is torn down at the end of a run.
  if (m_listening && Language::HasInstance()) Language::GetInstance().RemoveEvent(ChangeListener(this));
  m_listening = false;
}

void LanguageComponent::Set() {
  if (!m_text) return;
  m_text->value = Language::GetText(m_id) + m_suffix;
  m_text->font = m_font_language != 0 ? Language::FontFor(m_font_language) : Language::GetFont();
  // The stored choice decides the spacing; with none stored the desktop's language stands in, as it does for the font.
  const float spacing = Language::StoredId() == Language::kRussian ? m_linespace_ru : m_linespace_default;
  if (spacing != 0) m_text->lineSpacing = spacing;
}

void LanguageComponent::SetText(const std::string& id) {
  m_id = id;
  Set();
}
