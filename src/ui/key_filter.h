#pragma once
// Hands a line edit's keystrokes to a model's key filter and key-release
// handler, as the program always filtered its number fields. Pasted and
// dropped text goes through the same filter, one character at a time.

#include <QObject>
#include <QPointer>
#include <functional>
#include <set>
#include <string>

class QKeyEvent;
class QLineEdit;

namespace zy::ui {

// The key of a key press as the model's filters see it: the typed character,
// Backspace (8) or Enter (13); 0 for keys that type nothing (arrows, Delete, ...).
char32_t ModelKey(const QKeyEvent* event);

// The text a typed key lands in: the line edit's text without its selection,
// which the key replaces.
std::string KeptText(const QLineEdit* edit);

class KeyFilter : public QObject {
  Q_OBJECT
 public:
  // `press` gets the kept text and the key and returns the key to enter (0
  // refuses it); `release` runs after every key release, navigation keys
  // included. Both call the model through CallModel, so a box they raise may
  // delete the line edit and this filter: they are run from copies, and the
  // filter touches nothing of its own once its line edit is gone.
  using Press = std::function<char32_t(const std::string& kept, char32_t key)>;
  using Release = std::function<void()>;
  KeyFilter(QLineEdit* edit, Press press, Release release);

  // Whether Enter, after the model acted on it, still reaches the widget (a
  // table's editor then closes).
  void setPassEnter(bool pass) { passEnter_ = pass; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool KeyPress(QKeyEvent* event);
  // Types `text` as if key by key: each character the filter lets through is
  // inserted. False when the line edit died meanwhile.
  bool InsertFiltered(const QString& text);
  // The key release of a paste that came without keys (menu, mouse, drop).
  void ReleaseAfterPaste();
  void ShowContextMenu(const QPoint& globalPos);

  QPointer<QLineEdit> edit_;
  // Keys pressed in this line edit and not yet released. The release of a key
  // pressed elsewhere (Enter closing a message box, say) is no keystroke here.
  std::set<int> pressed_;
  Press press_;
  Release release_;
  bool passEnter_ = false;
};

}  // namespace zy::ui
