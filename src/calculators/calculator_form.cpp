/*
 * Holds the controls, named handlers and keyed fields that each calculator registers, and
 * dispatches to them. Call runs a handler by name, KeyPress filters and routes keys for a
 * registered field, and KeyUp runs its release action. Spinners are built from two click handlers
 * that step the field's text and then run the calculator's action.
 */
#include "calculators/calculator_form.h"

#include "platform/number_text.h"

namespace zy {

// The value is rounded first and then formatted, so no more than `decimals` places are shown.
std::string Rounded(double value, int decimals) { return FormatNumber(RoundTo(value, decimals)); }

// If two handlers share a name, the one added first runs. An unknown name returns false.
bool CalculatorForm::Call(std::string_view handler) {
  for (auto& [name, fn] : handlers_) {
    if (name == handler) {
      fn();
      return true;
    }
  }
  return false;
}

std::vector<std::string_view> CalculatorForm::HandlerNames() const {
  std::vector<std::string_view> names;
  for (const auto& entry : handlers_) names.push_back(entry.first);
  return names;
}

void CalculatorForm::AddHandler(std::string name, std::function<void()> handler) {
  handlers_.emplace_back(std::move(name), std::move(handler));
}

// fields_ is a deque, so the reference returned here stays valid when later fields are added, and
// chained calls such as OnKeyUp can keep configuring the field.
CalculatorForm::FieldKeys& CalculatorForm::AddField(std::string_view name, Control& field,
                                                    std::function<void()> onEnter) {
  AddControl(name, field);
  fields_.push_back({name, &field, {}});
  fields_.back().keys.onEnter = std::move(onEnter);
  return fields_.back().keys;
}

void CalculatorForm::AddSpinner(std::string_view name, Control& spinner, Control& field, SpinRule rule,
                                std::function<void()> after) {
  spinner.minimum = -kSpinnerLimit;
  spinner.maximum = kSpinnerLimit;
  AddControl(name, spinner);
  // spinner and field are captured by reference; both are members of the form that owns these
  // handlers.
  auto click = [&spinner, &field, rule, after](bool up) {
    int next = spinner.position + (up ? 1 : -1);
    // At position 999, an up click gives 1000, which is above the maximum, so neither the position
    // nor the field changes.
    if (next < spinner.minimum || next > spinner.maximum) return;
    // The arrows move before the field is read, as they always did.
    spinner.position = next;
    Spin(field.text, up, rule);
    if (after) after();
  };
  AddHandler(std::string(name) + "Click", [click] { click(true); });
  AddHandler(std::string(name) + "ClickDown", [click] { click(false); });
}

// Selecting the text lets the next key replace the refill.
void CalculatorForm::RefillWhenEmpty(Control& field, std::string_view text) {
  if (!field.text.empty()) return;
  field.text = std::string(text);
  field.selectText = true;
}

const CalculatorForm::KeyedField* CalculatorForm::FindField(std::string_view name) const {
  for (const KeyedField& f : fields_)
    if (f.name == name) return &f;
  return nullptr;
}

// Keys for controls that are not registered fields pass through unchanged.
char32_t CalculatorForm::KeyPress(std::string_view control, std::string_view kept, char32_t key) {
  const KeyedField* f = FindField(control);
  if (!f) return key;
  // kept is cleared because the refilled text replaces what was there before.
  if (!f->keys.whenEmpty.empty() && f->control->text.empty()) {
    RefillWhenEmpty(*f->control, f->keys.whenEmpty);
    kept = {};
  }
  if (key == kKeyEnter) {
    // A field registered without an action refuses Enter.
    if (!f->keys.onEnter) return kKeyRefused;
    f->keys.onEnter();
    return kKeyEnter;
  }
  return f->keys.digitsOnly ? DigitKeyFilter(key) : NumericKeyFilter(kept, key);
}

void CalculatorForm::KeyUp(std::string_view control) {
  const KeyedField* f = FindField(control);
  if (f && f->keys.onKeyUp) f->keys.onKeyUp();
}

}  // namespace zy
