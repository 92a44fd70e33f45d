#pragma once
// What the six brewing calculators share: their controls and handlers by the
// program's own names, number fields with their key filters and key releases,
// and spinners with their steps, clamps and own positions.

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/control.h"
#include "platform/spinner.h"
#include "platform/window_model.h"

namespace zy {

class CalculatorForm : public WindowModel {
 public:
  CalculatorForm() = default;
  CalculatorForm(const CalculatorForm&) = delete;
  CalculatorForm& operator=(const CalculatorForm&) = delete;

  const ControlTable& controls() const override { return controls_; }
  bool Call(std::string_view handler) override;
  char32_t KeyPress(std::string_view control, std::string_view kept, char32_t key) override;
  void KeyUp(std::string_view control) override;
  std::vector<std::string_view> HandlerNames() const override;

  // The calculators' spinners keep a position of their own from -999 to 999:
  // at either end a click no longer changes the field.
  static constexpr int kSpinnerLimit = 999;

 protected:
  // How a number field takes keys: Enter runs its action, every key release its
  // release action, whole-number fields take digits only.
  struct FieldKeys {
    FieldKeys& WholeNumbers() {
      digitsOnly = true;
      return *this;
    }
    FieldKeys& OnKeyUp(std::function<void()> action) {
      onKeyUp = std::move(action);
      return *this;
    }
    // A key pressed while the field is empty first puts this text in, selected,
    // so that the key replaces it and Enter computes with it.
    FieldKeys& WhenEmpty(std::string_view text) {
      whenEmpty = text;
      return *this;
    }

    std::function<void()> onEnter;
    std::function<void()> onKeyUp;
    bool digitsOnly = false;
    std::string_view whenEmpty;
  };

  void AddControl(std::string_view name, Control& control) { controls_.Add(name, &control); }
  void AddHandler(std::string name, std::function<void()> handler);
  // A number field whose Enter runs `onEnter`; without one Enter is refused.
  FieldKeys& AddField(std::string_view name, Control& field, std::function<void()> onEnter);
  // A spinner `name` beside `field`: the handlers name + "Click" (the up arrow)
  // and name + "ClickDown" (the down arrow) step the field by the rule and then
  // run `after`. A field that is not a number stops the click (NumberFormatError).
  void AddSpinner(std::string_view name, Control& spinner, Control& field, SpinRule rule, std::function<void()> after);
  // An emptied field is never left empty: it reads `text`, selected for typing over.
  static void RefillWhenEmpty(Control& field, std::string_view text);

 private:
  struct KeyedField {
    std::string_view name;
    Control* control;
    FieldKeys keys;
  };
  const KeyedField* FindField(std::string_view name) const;

  ControlTable controls_;
  std::deque<std::pair<std::string, std::function<void()>>> handlers_;
  std::deque<KeyedField> fields_;
};

// The text of a number as the calculators show it: rounded to `decimals`, in shortest form.
std::string Rounded(double value, int decimals);

}  // namespace zy
