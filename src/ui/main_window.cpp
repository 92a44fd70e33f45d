/*
 * Builds the main recipe window in three parts and then adds the menu bar. The header grid holds
 * the name, style picker, number fields and read-only results. A fixed-width left column holds the
 * ingredient pickers and the four worksheet tables, and the right column holds the style panel,
 * balance strip, buttons and news. Each user command runs through Handle, CallModel or
 * ReferenceCommand into the worksheet, application, site or reference editor, and Handle then
 * calls Refresh, which copies model state back into the widgets. Windows this one does not own are
 * reached through std::function hooks, and each hook is checked for emptiness before it is called.
 */
#include "ui/main_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/number_text.h"
#include "ui/key_filter.h"
#include "ui/model_door.h"
#include "ui/news_box.h"
#include "ui/number_field.h"
#include "ui/qt_text.h"

namespace zy::ui {

namespace {

// A label that runs a handler when clicked (the "X" beside the style, "определить").
class ClickLabel : public QLabel {
 public:
  // Stores the handler and shows a pointing-hand cursor, so the label reads as clickable.
  ClickLabel(const QString& text, std::function<void()> onClick, QWidget* parent = nullptr)
      : QLabel(text, parent), onClick_(std::move(onClick)) {
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Fires on release, not press, and only when the pointer is still inside the label, so
    // pressing and then dragging off cancels the click. An empty handler is skipped.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onClick_) onClick_();
  }

 private:
  std::function<void()> onClick_;
};

// A picker opens its list on any key and ignores the mouse wheel: choosing an
// ingredient adds a row, so nothing but a deliberate pick may choose one.
class PickerGuard : public QObject {
 public:
  // Parenting the guard to the combo deletes it with the combo. An editable combo's line edit
  // receives key presses itself, so it is filtered too.
  explicit PickerGuard(QComboBox* combo) : QObject(combo), combo_(combo) {
    combo->installEventFilter(this);
    if (combo->lineEdit()) combo->lineEdit()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    // Eating wheel events means scrolling over a picker can never change its choice.
    if (event->type() == QEvent::Wheel) return true;
    if (event->type() != QEvent::KeyPress) return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    // Tab, Backtab and Escape pass through, so keyboard focus can still leave the picker.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) return false;
    // Every other key opens the list and is consumed, so typing never selects an item directly.
    combo_->showPopup();
    return true;
  }

 private:
  QComboBox* combo_;
};

// With a buddy, the caption's shortcut moves focus to that widget.
QLabel* Caption(const QString& text, QWidget* buddy = nullptr) {
  auto* label = new QLabel(text);
  if (buddy) label->setBuddy(buddy);
  return label;
}

// The same text goes to the tooltip and to the accessible description, so screen readers hear what
// the mouse user sees.
void SetHint(QWidget* w, const QString& hint) {
  w->setToolTip(hint);
  w->setAccessibleDescription(hint);
}

// Project pages opened from the menus and the help window.
struct Link {
  const char* caption;
  std::string address;
};

}  // namespace

BalanceStrip::BalanceStrip(QWidget* parent) : QWidget(parent) {
  setObjectName("BittRatioStrip");
  // Matches the 18-pixel height returned by sizeHint, so layouts cannot stretch the strip
  // vertically.
  setFixedHeight(18);
}

void BalanceStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Shrinks the rect by one pixel at the right and bottom so it ends on the last pixel inside the
  // widget.
  QRect r = rect().adjusted(0, 0, -1, -1);
  QLinearGradient g(r.topLeft(), r.topRight());
  g.setColorAt(0, QColor(0xFF, 0xD8, 0x78));
  g.setColorAt(1, QColor(0x4A, 0x7A, 0x1C));
  // Only rows from y = 8 down get the gradient; the rows above it are left for the mark.
  p.fillRect(r.adjusted(0, 8, 0, 0), g);
  // The small black mark at the middle: the balance a style centres on.
  int mid = r.center().x();
  // Draws an upward triangle from four overlapping rects that all end at y = 7. For i = 0..3 they
  // are 1, 3, 5 and 7 pixels wide and start at y = 1, 3, 5 and 7, so the widest row sits just
  // above the gradient at y = 8.
  for (int i = 0; i < 4; ++i) p.fillRect(mid - i, 1 + 2 * i, 2 * i + 1, 7 - 2 * i, Qt::black);
}

MainWindow::MainWindow(Application& app, Shell& shell) : app_(app), shell_(shell) {
  setObjectName("Form1");
  setWindowTitle(Q(kMainWindowCaption));
  // No maximize button, because the window's size is fixed below.
  setWindowFlags(Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(6, 4, 6, 6);
  layout->setSpacing(4);
  layout->addWidget(BuildHeader());
  auto* body = new QHBoxLayout;
  body->setSpacing(8);
  // The tables keep their fixed width, and the right column takes any spare width.
  body->addWidget(BuildTables(), 0);
  body->addWidget(BuildRightColumn(), 1);
  layout->addLayout(body, 1);
  setCentralWidget(central);
  BuildMenus();

  // Created only after every builder has run, so the whole widget tree exists under this window
  // when the binder is built.
  binder_ = std::make_unique<ControlBinder>(app_.worksheet().controls(), this);
  NameNumberFieldsByTheirLabels(this);
  // The client area is pinned to kClientWidth × kClientHeight before the first Refresh fills the
  // widgets.
  centralWidget()->setFixedSize(kClientWidth, kClientHeight);
  Refresh();
  // Fixes the whole window, menu bar included, at the size it wants after that Refresh.
  setFixedSize(sizeHint());
}

MainWindow::~MainWindow() = default;

// Every ordinary command passes through here, so the window is refreshed after each one.
void MainWindow::Handle(const std::function<void()>& handler) {
  CallModel(app_, this, handler, [this] { Refresh(); });
}

// Wires three paths, a key press, a key release and a spinner step, and each path first copies the
// edit's current text into the field's control. That way the model sees what is typed now rather
// than the last refreshed value.
NumberField* MainWindow::HeaderNumberField(Field field, const QString& name, const QString& spinner, int width) {
  auto* f = new NumberField(name, spinner);
  f->edit()->setFixedWidth(width);
  QLineEdit* edit = f->edit();
  new KeyFilter(
      edit,
      [this, field, edit](const std::string& kept, char32_t key) {
        // Stays kKeyRefused if the model command stops before it answers, so the key is then
        // refused.
        char32_t result = kKeyRefused;
        CallModel(
            app_, this,
            [&] {
              app_.worksheet().FieldControl(field).text = edit->text().toStdString();
              result = app_.worksheet().FieldKeyPress(field, kept, key);
            },
            [this, key] {
              // Refreshes only on Enter, so ordinary typing is not rewritten from the model in the
              // middle of an edit.
              if (key == kKeyEnter) Refresh();
            });
        return result;
      },
      [this, field, edit] {
        // A key release goes through Handle, so FieldKeyUp is always followed by a full Refresh.
        Handle([&] {
          app_.worksheet().FieldControl(field).text = edit->text().toStdString();
          app_.worksheet().FieldKeyUp(field);
        });
      });
  // up is true for the up arrow and false for the down arrow; the step is applied to the freshly
  // copied text.
  connect(f, &NumberField::stepped, this, [this, field, edit](bool up) {
    Handle([&] {
      app_.worksheet().FieldControl(field).text = edit->text().toStdString();
      app_.worksheet().SpinnerClick(field, up);
    });
  });
  return f;
}

// A read-only result field; an empty hint leaves it without a tooltip.
QLineEdit* MainWindow::OutputField(const QString& name, const QString& hint, int width) {
  auto* e = new QLineEdit;
  e->setObjectName(name);
  e->setReadOnly(true);
  e->setFocusPolicy(Qt::ClickFocus);  // a result is read, not typed: Tab passes it by
  e->setFixedWidth(width);
  if (!hint.isEmpty()) SetHint(e, hint);
  return e;
}

// Grid columns: 0–1 hold name and style, 2–3 batch size and efficiency, 4–5 IBU and colour, 6–8
// the gravities, and 9–10 ABV. Row 0 and row 1 pair them up.
QWidget* MainWindow::BuildHeader() {
  auto* box = new QWidget;
  auto* g = new QGridLayout(box);
  g->setContentsMargins(0, 0, 0, 0);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(3);

  auto* name = new QLineEdit;
  name->setObjectName("Edit1");
  // The name is written straight into the model without Handle, so typing a name triggers no
  // refresh.
  connect(name, &QLineEdit::textEdited, this,
          [this](const QString& t) { app_.worksheet().recipeName.text = t.toStdString(); });
  g->addWidget(Caption("Название", name), 0, 0);
  g->addWidget(name, 0, 1);

  auto* styleBox = new QWidget;
  auto* styleRow = new QHBoxLayout(styleBox);
  styleRow->setContentsMargins(0, 0, 0, 0);
  styleRow->setSpacing(4);
  auto* style = new QComboBox;
  style->setObjectName("cb1styles");
  // An editable combo whose line edit is read-only and whose insert policy is NoInsert shows its
  // text in an edit box, while no text can be typed and no item added.
  style->setEditable(true);
  style->lineEdit()->setReadOnly(true);
  style->setInsertPolicy(QComboBox::NoInsert);
  style->setMaxVisibleItems(20);
  // activated fires only on a user's choice, so Refresh setting the index programmatically does
  // not re-run the selection command.
  connect(style, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Handle([&] { app_.worksheet().cb1stylesSelect(i); }); });
  new PickerGuard(style);
  // The red "X" clears the style through Handle, which then refreshes.
  auto* clear = new ClickLabel("X", [this] { Handle([&] { app_.worksheet().ClearStyle(); }); });
  clear->setObjectName("labelStyleclr");
  clear->setToolTip("Очистить стиль");
  clear->setAccessibleName("Очистить стиль");
  QPalette red = clear->palette();
  red.setColor(QPalette::WindowText, ToQColor(kDarkRed));
  clear->setPalette(red);
  styleRow->addWidget(style, 1);
  styleRow->addWidget(clear);
  g->addWidget(Caption("Стиль", style), 1, 0);
  g->addWidget(styleBox, 1, 1);

  NumberField* batch = HeaderNumberField(Field::BatchSize, "Edit2partbruh", "UpDown1", 52);
  SetHint(batch->edit(), "Размер партии после кипячения");
  g->addWidget(Caption("Размер партии, л", batch->edit()), 0, 2);
  g->addWidget(batch, 0, 3);
  NumberField* efficiency = HeaderNumberField(Field::Efficiency, "Edit3ef", "UpDown2", 52);
  SetHint(efficiency->edit(), "Эффективность оборудования");
  g->addWidget(Caption("Эффектив., %", efficiency->edit()), 1, 2);
  g->addWidget(efficiency, 1, 3);

  // The working volume is kept but never shown.
  auto* workingVolume = new QLineEdit(box);
  workingVolume->setObjectName("Edit2part");
  workingVolume->hide();

  QLineEdit* ibu = OutputField("Edit6ibu", "", 60);
  g->addWidget(Caption("Горечь, IBU", ibu), 0, 4);
  g->addWidget(ibu, 0, 5);
  QLineEdit* colour = OutputField("Edit8srm", "", 60);
  auto* colourCaption = Caption("Цвет, SRM", colour);
  colourCaption->setObjectName("Label8");
  g->addWidget(colourCaption, 1, 4);
  g->addWidget(colour, 1, 5);

  // A gravity as SG in a field and as °Plato in a label beside it.
  auto gravity = [&](int row, const char* caption, const char* field, const char* hint, const char* plato,
                     const char* platoHint) {
    QLineEdit* sg = OutputField(field, hint, 56);
    auto* degrees = new QLabel;
    degrees->setObjectName(plato);
    degrees->setFixedWidth(48);
    SetHint(degrees, platoHint);
    g->addWidget(Caption(caption, sg), row, 6);
    g->addWidget(sg, row, 7);
    g->addWidget(degrees, row, 8);
  };
  // Row 0 shows the original gravity and row 1 the final gravity, matching the batch-size and
  // efficiency rows to their left.
  gravity(0, "НП", "Edit4np", "Начальная плотность, SG", "labelnp", "Начальная плотность, %Plato");
  gravity(1, "КП", "Edit5kp", "Конечная плотность, SG", "Labelkp", "Конечная плотность, %Plato");

  QLineEdit* abv = OutputField("Edit7al", "Алкоголь, %", 56);
  g->addWidget(Caption("Алк.", abv), 0, 9);
  g->addWidget(abv, 0, 10);
  // Only column 1, the name and style column, takes spare width.
  g->setColumnStretch(1, 1);
  return box;
}

QWidget* MainWindow::BuildTables() {
  auto* box = new QWidget;
  // A fixed 770 pixels; the right column takes whatever width remains.
  box->setFixedWidth(770);
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(3);

  // Records each view in tables_ at its enum index. Refresh calls every entry of tables_, so each
  // table kind must be registered here.
  auto makeTable = [this](WorksheetTable t, const char* name, const char* spokenName) {
    auto* view = new WorksheetTableView(app_, t, name);
    view->setAccessibleName(spokenName);
    // Any edit inside a table refreshes the whole window, so totals and results follow at once.
    connect(view, &WorksheetTableView::changed, this, &MainWindow::Refresh);
    tables_[static_cast<size_t>(t)] = view;
    return view;
  };
  // Every ingredient picker routes its choice through Handle and is guarded against the wheel and
  // stray keys.
  auto picker = [this](const char* name, std::function<void(int)> pick) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->setMaxVisibleItems(25);
    // The closed picker is sized to about 20 characters, whatever its items' lengths.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(20);
    connect(combo, qOverload<int>(&QComboBox::activated), this, [this, pick](int i) { Handle([&] { pick(i); }); });
    new PickerGuard(combo);
    return combo;
  };

  // Grains.
  auto* grainRow = new QHBoxLayout;
  QComboBox* grainPicker = picker("ComboBox1", [this](int i) { app_.worksheet().ComboBox1Select(i); });
  grainPicker->setAccessibleName("Добавить зерно");
  auto* grainCaption = Caption("Зерно", grainPicker);
  grainCaption->setObjectName("Label9");
  auto* grainTotal = new QLabel;
  grainTotal->setObjectName("labelgrain");
  grainRow->addWidget(grainCaption);
  grainRow->addWidget(grainPicker, 1);
  grainRow->addWidget(grainTotal);
  v->addLayout(grainRow);
  v->addWidget(makeTable(WorksheetTable::Grains, "Grid1", "Зерно"), 1);

  // Hops: the form for new boil hops, the picker, the dry-hop switch.
  auto* hopRow = new QHBoxLayout;
  auto* hopForm = new QComboBox;
  hopForm->setObjectName("CB5hoptype");
  hopForm->setAccessibleName("Тип закладки хмеля");
  hopForm->setToolTip("Тип закладки хмеля");
  // The hop form is stored in the model directly, both index and text, with no command and no
  // refresh; it only affects hops added later.
  connect(hopForm, qOverload<int>(&QComboBox::activated), this, [this, hopForm](int i) {
    app_.worksheet().hopForm.itemIndex = i;
    app_.worksheet().hopForm.text = hopForm->itemText(i).toStdString();
  });
  QComboBox* hopPicker = picker("ComboBox2", [this](int i) { app_.worksheet().ComboBox2Select(i); });
  hopPicker->setAccessibleName("Добавить хмель");
  auto* hopCaption = Caption("Хмель", hopPicker);
  hopCaption->setObjectName("Label10");
  auto* dryHop = new QCheckBox;
  dryHop->setObjectName("CH2dryhop");
  // clicked fires only on user action. The new state is stored before the click command runs, so
  // the command reads the new value.
  connect(dryHop, &QCheckBox::clicked, this, [this](bool on) {
    app_.worksheet().dryHopSwitch.checked = on;
    Handle([&] { app_.worksheet().CH2dryhopClick(); });
  });
  hopRow->addWidget(hopForm);
  hopRow->addWidget(hopCaption);
  hopRow->addWidget(hopPicker, 1);
  hopRow->addWidget(dryHop);
  v->addLayout(hopRow);
  v->addWidget(makeTable(WorksheetTable::BoilHops, "Grid2", "Хмель на варку"), 1);
  v->addWidget(makeTable(WorksheetTable::DryHops, "Grid2dryhop", "Сухое охмеление"), 1);
  auto* hintRow = new QHBoxLayout;
  auto* hint = new QLabel;
  hint->setObjectName("Label19");
  auto* hopTotal = new QLabel;
  hopTotal->setObjectName("labelhop");
  hintRow->addWidget(hint, 1);
  hintRow->addWidget(hopTotal);
  v->addLayout(hintRow);

  // Other ingredients.
  auto* miscRow = new QHBoxLayout;
  QComboBox* miscPicker = picker("ComboBox3", [this](int i) { app_.worksheet().ComboBox3Select(i); });
  miscPicker->setAccessibleName("Добавить прочее");
  auto* miscCaption = Caption("Прочее", miscPicker);
  miscCaption->setObjectName("Label11");
  miscRow->addWidget(miscCaption);
  miscRow->addWidget(miscPicker, 1);
  v->addLayout(miscRow);
  v->addWidget(makeTable(WorksheetTable::Miscs, "Grid3", "Прочее"), 1);

  // Bottom line: yeast, attenuation, fermentation, boil time.
  auto* bottom = new QHBoxLayout;
  bottom->setSpacing(6);
  auto* yeast = new QComboBox;
  yeast->setObjectName("ComboBox4");
  // Same read-only editable setup as the style picker.
  yeast->setEditable(true);
  yeast->lineEdit()->setReadOnly(true);
  yeast->setInsertPolicy(QComboBox::NoInsert);
  yeast->setMaxVisibleItems(25);
  yeast->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  yeast->setMinimumContentsLength(16);
  connect(yeast, qOverload<int>(&QComboBox::activated), this,
          [this](int i) { Handle([&] { app_.worksheet().ComboBox4Select(i); }); });
  new PickerGuard(yeast);
  bottom->addWidget(Caption("Дрожжи", yeast));
  bottom->addWidget(yeast, 1);
  // Each number field carries its Field, which selects the model control that the key and spinner
  // commands act on.
  NumberField* aa = HeaderNumberField(Field::Attenuation, "Edit9aa", "UpDown4", 40);
  SetHint(aa->edit(), "Сбраживаемость, %");
  bottom->addWidget(Caption("АА%", aa->edit()));
  bottom->addWidget(aa);
  NumberField* days = HeaderNumberField(Field::FermentationDays, "Edit2bro", "UpDown5bro", 36);
  bottom->addWidget(Caption("Брожение, сутки", days->edit()));
  bottom->addWidget(days);
  NumberField* boil = HeaderNumberField(Field::BoilTime, "Edit3time", "UpDown3", 40);
  bottom->addWidget(Caption("Время варки, мин.", boil->edit()));
  bottom->addWidget(boil);
  v->addLayout(bottom);
  return box;
}

QWidget* MainWindow::BuildRightColumn() {
  auto* box = new QWidget;
  auto* v = new QVBoxLayout(box);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(4);

  auto* titleRow = new QHBoxLayout;
  auto* title = new QLabel("Стиль:");
  title->setObjectName("Label16");
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  // Runs the reference editor's Label18Click command, then shows the reference window.
  auto* find = new ClickLabel("определить", [this] { ReferenceCommand(&ReferenceEditor::Label18Click); });
  find->setObjectName("Label18");
  find->setAccessibleName("Определить стиль");
  QPalette grey = find->palette();
  grey.setColor(QPalette::WindowText, Qt::gray);
  find->setPalette(grey);
  titleRow->addWidget(title);
  titleRow->addWidget(find);
  titleRow->addStretch(1);
  v->addLayout(titleRow);
  // Five empty lines for the style's data; they get text only from Refresh.
  for (const char* name : {"Labelst1", "Labelst2", "Labelst3", "Labelst4", "labelst5"}) {
    auto* line = new QLabel;
    line->setObjectName(name);
    v->addWidget(line);
  }

  // autoFillBackground makes the palette's Window colour, which Refresh sets, actually paint the
  // swatch.
  swatch_ = new QFrame;
  swatch_->setObjectName("Shape1");
  swatch_->setFixedHeight(44);
  swatch_->setAutoFillBackground(true);
  // swatch_ is declared as a QWidget, so reaching the frame shape needs a cast to the QFrame it
  // was created as.
  static_cast<QFrame*>(swatch_)->setFrameShape(QFrame::Box);
  SetHint(swatch_, "Цвет, SRM");
  swatch_->setAccessibleName("Цвет, SRM");
  v->addWidget(swatch_);

  auto* strip = new BalanceStrip;
  SetHint(strip, "Баланс горечи пива");
  v->addWidget(strip);
  // Disabled, so it only shows a value and the user cannot drag it.
  auto* bar = new QSlider(Qt::Horizontal);
  bar->setObjectName("BittRatio1");
  bar->setEnabled(false);
  bar->setAccessibleName("Баланс горечи пива");
  v->addWidget(bar);
  auto* ends = new QHBoxLayout;
  auto* sweet = new QLabel("Сладость");
  sweet->setObjectName("Label21");
  auto* bitter = new QLabel("Горечь");
  bitter->setObjectName("Label22");
  ends->addWidget(sweet);
  ends->addStretch(1);
  ends->addWidget(bitter);
  v->addLayout(ends);

  auto* scale = new QPushButton("Расчитать Мой объем");
  scale->setObjectName("Button4");
  connect(scale, &QPushButton::clicked, this, [this] { Handle([&] { app_.worksheet().Button4Click(); }); });
  v->addWidget(scale);
  auto* fixedRow = new QHBoxLayout;
  auto* fixed = new QCheckBox("Фиксировать расчет");
  fixed->setObjectName("CheckBox1");
  // Same order as the dry-hop switch: the model gets the checked state before CheckBox1Click reads
  // it.
  connect(fixed, &QCheckBox::clicked, this, [this](bool on) {
    app_.worksheet().fixedCalculation.checked = on;
    Handle([&] { app_.worksheet().CheckBox1Click(); });
  });
  auto* info = new QToolButton;
  info->setObjectName("Image1");
  info->setIcon(style()->standardIcon(QStyle::SP_MessageBoxInformation));
  info->setAutoRaise(true);
  info->setToolTip("Что такое фиксированный расчет");
  info->setAccessibleName("Что такое фиксированный расчет");
  connect(info, &QToolButton::clicked, this, [this] { Handle([&] { app_.Image1Click(); }); });
  fixedRow->addWidget(fixed);
  fixedRow->addWidget(info);
  fixedRow->addStretch(1);
  v->addLayout(fixedRow);

  news_ = new NewsBox;
  // Opens a page only when NewsLink returns one; otherwise the click does nothing.
  news_->clicked = [this] {
    if (std::optional<std::string> link = app_.site().news().NewsLink()) shell_.Open(*link);
  };
  // The news box takes all spare height in the column.
  v->addWidget(news_, 1);

  auto* waterRow = new QHBoxLayout;
  auto* hydromodule = new QLineEdit;
  hydromodule->setObjectName("Edit2gm");
  hydromodule->setReadOnly(true);
  hydromodule->setFocusPolicy(Qt::ClickFocus);
  hydromodule->setFrame(false);
  hydromodule->setFixedWidth(50);
  // The caption and the value both open the water calculator, where the hydromodule is changed.
  auto* hydroCaption = new ClickLabel("Гидромодуль, л/кг", [this] { Calculator("Form2wtr"); });
  hydroCaption->setBuddy(hydromodule);
  hydroCaption->setObjectName("Label17");
  // A click on the hydromodule opens the water calculator, where it is changed.
  hydromodule->setCursor(Qt::PointingHandCursor);
  // This window filters the field's events; eventFilter turns a left click into the calculator.
  hydromodule->installEventFilter(this);
  waterRow->addWidget(hydroCaption);
  waterRow->addWidget(hydromodule);
  waterRow->addStretch(1);
  v->addLayout(waterRow);

  auto* buttons = new QGridLayout;
  buttons->setSpacing(4);
  auto button = [](const char* caption, const char* name) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
  };
  QPushButton* mash = button("Схема затирания", "Button1");
  QPushButton* water = button("Расчет воды", "Button3");
  QPushButton* print = button("Печать", "btn2save");
  QPushButton* save = button("Сохранить", "Button2");
  connect(water, &QPushButton::clicked, this, [this] { Calculator("Form2wtr"); });
  // Printing and the mash window belong to the owner, so an unset hook makes these buttons do
  // nothing.
  connect(print, &QPushButton::clicked, this, [this] {
    if (printRecipe) printRecipe();
  });
  connect(mash, &QPushButton::clicked, this, [this] {
    if (showMash) showMash();
  });
  connect(save, &QPushButton::clicked, this, [this] { Handle([&] { app_.Button2Click(); }); });
  buttons->addWidget(mash, 0, 0);
  buttons->addWidget(water, 0, 1);
  buttons->addWidget(print, 1, 0);
  buttons->addWidget(save, 1, 1);
  v->addLayout(buttons);
  return box;
}

// The handler is moved into the slot. triggered's checked argument is dropped, since the lambda
// takes none.
QAction* MainWindow::MenuItem(QMenu* menu, const QString& caption, const QString& name, std::function<void()> handler) {
  QAction* a = menu->addAction(caption);
  a->setObjectName(name);
  connect(a, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
  return a;
}

// Calls the given member command on the reference editor through CallModel. The after-step shows
// the reference window instead of refreshing this one.
void MainWindow::ReferenceCommand(void (ReferenceEditor::*command)()) {
  CallModel(
      app_, this, [&] { (app_.referenceEditor().*command)(); },
      [this] {
        if (showReference) showReference();
      });
}

void MainWindow::BuildMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu("Файл");
  MenuItem(file, "Создать", "N11", [this] { Handle([&] { app_.N11Click(); }); });
  MenuItem(file, "Открыть", "N12", [this] { Handle([&] { app_.N12Click(); }); });
  // "Save as" runs the same Button2Click as the Save button.
  MenuItem(file, "Сохранить как", "N13", [this] { Handle([&] { app_.Button2Click(); }); });
  MenuItem(file, "Печать рецепта", "N14", [this] {
    if (printRecipe) printRecipe();
  });
  MenuItem(file, "Экспорт в html", "N15", [this] { Handle([&] { app_.N15Click(); }); });
  MenuItem(file, "Рецепт Kettlenet и Mashtron", "Mashtron1", [this] {
    if (showController) showController();
  });
  MenuItem(file, "Импорт англ. Zymarta 1.26", "Zymarta1261", [this] { Handle([&] { app_.Zymarta1261Click(); }); });
  file->addSeparator();
  MenuItem(file, "Параметры", "N5", [this] {
    if (showSettings) showSettings();
  });
  MenuItem(file, "Справка", "N4", [this] {
    if (showHelp) showHelp();
  });
  file->addSeparator();
  // close() reaches closeEvent, which runs onClose.
  MenuItem(file, "Выход", "N17", [this] { close(); });

  QMenu* tools = bar->addMenu("Инструменты");
  MenuItem(tools, "Расчет кол-ва воды", "N18", [this] { Calculator("Form2wtr"); });
  MenuItem(tools, "Расчет карбонизации", "N20", [this] { Calculator("Form2karb"); });
  MenuItem(tools, "Расчет содержания алк.", "N26", [this] { Calculator("Form2alc"); });
  MenuItem(tools, "Разбавление, испарение", "N21", [this] { Calculator("Form2razb"); });
  MenuItem(tools, "Ареометр, рефрактометр", "N22", [this] { Calculator("Form1Calibr"); });
  MenuItem(tools, "Определить стиль", "N24", [this] { ReferenceCommand(&ReferenceEditor::N24Click); });
  MenuItem(tools, "Печать этикеток", "N30", [this] { Calculator("Form2printlabel"); });
  MenuItem(tools, "Расчитать Мой объем", "N44", [this] { Handle([&] { app_.worksheet().Button4Click(); }); });

  QMenu* library = bar->addMenu("Справочники");
  MenuItem(library, "Стили", "N6", [this] { ReferenceCommand(&ReferenceEditor::N6Click); });
  MenuItem(library, "Сбраживаемое", "N7", [this] { ReferenceCommand(&ReferenceEditor::N7Click); });
  MenuItem(library, "Хмель", "N8", [this] { ReferenceCommand(&ReferenceEditor::N8Click); });
  MenuItem(library, "Дрожжи", "N9", [this] { ReferenceCommand(&ReferenceEditor::N9Click); });
  MenuItem(library, "Прочее", "N10", [this] { ReferenceCommand(&ReferenceEditor::N10Click); });

  // --- Project web site ------------------------------------------------------
  QAction* recipes = bar->addAction("Рецепты");
  recipes->setObjectName("N25");
  connect(recipes, &QAction::triggered, this, [this] {
    // showBrowser receives the opener and decides when to run it relative to showing the window.
    if (showBrowser) showBrowser([this] { app_.site().N25Click(); });
  });

  // Appends a path to the configured site address: "" gives the address itself and "/news/" gives
  // its news page.
  auto site = [this](const char* path) { return app_.site().config().site + path; };
  QMenu* social = bar->addMenu("Соц. сети");
  social->menuAction()->setObjectName("N33");
  MenuItem(social, "Страница проекта", "N34", [this, site] { shell_.Open(site("")); });
  MenuItem(social, "Новости проекта", "N35", [this, site] { shell_.Open(site("/news/")); });
  QMenu* support = bar->addMenu("Поддержать проект");
  support->menuAction()->setObjectName("N31");
  MenuItem(support, "Как поддержать проект", "N32", [this, site] { shell_.Open(site("/donate.html")); });

  // Starts without a title; Refresh sets it from the account greeting on each pass.
  accountMenu_ = bar->addMenu(QString());
  accountMenu_->menuAction()->setObjectName("N37");
  myRecipes_ = MenuItem(accountMenu_, "Мои рецепты", "N42", [this] {
    if (showBrowser) showBrowser([this] { app_.site().N42Click(); });
  });
  favourites_ = MenuItem(accountMenu_, "Избранное", "N43", [this] {
    if (showBrowser) showBrowser([this] { app_.site().N43Click(); });
  });
  MenuItem(accountMenu_, "Поделиться рецептом на сайте", "N19", [this] { Handle([&] { app_.site().N19Click(); }); });
  // Its text also comes from Refresh. The page is opened only when N38Address, given the current
  // greeting, returns an address.
  registration_ = MenuItem(accountMenu_, QString(), "N38", [this] {
    if (std::optional<std::string> page = app_.site().N38Address(app_.account().greeting.text)) shell_.Open(*page);
  });
  enterLogin_ = MenuItem(accountMenu_, "Ввести логин / пароль", "N39", [this] {
    if (showSettings) showSettings();
  });
}

// The binder goes first, then the parts it does not cover: the swatch colour, the tables, the
// title, the news and the account menu.
void MainWindow::Refresh() {
  binder_->Refresh();
  const RecipeWorksheet& w = app_.worksheet();
  QPalette p = swatch_->palette();
  // The model holds the colour as hex digits without '#', so the prefix is added here.
  p.setColor(QPalette::Window, QColor("#" + QString::fromStdString(w.swatch.text)));
  swatch_->setPalette(p);
  for (WorksheetTableView* t : tables_) t->Refresh();

  // The title is set only when it differs, so an unchanged title is not reassigned on every
  // refresh.
  if (QString title = Q(app_.MainWindowTitle()); windowTitle() != title) setWindowTitle(title);
  news_->SetLines(QString::fromStdString(app_.site().news().news.text));

  const AccountMenu& a = app_.account();
  accountMenu_->setTitle(CaptionText(a.greeting.text));
  registration_->setText(CaptionText(a.registration.text));
  registration_->setVisible(a.registration.visible);
  enterLogin_->setVisible(a.enterLogin.visible);
  myRecipes_->setVisible(a.myRecipes.visible);
  favourites_->setVisible(a.favourites.visible);
  // Runs last, so windows that follow the recipe see the finished state.
  if (onRefreshed) onRefreshed();
}

// Opens a calculator by its window name; nothing happens when showCalculator is unset.
void MainWindow::Calculator(std::string_view window) {
  if (showCalculator) showCalculator(window);
}

// Only a left-button release on the field named "Edit2gm" is taken and consumed; every other event
// goes on to QMainWindow.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // The hydromodule's value opens the water calculator like its caption does.
  if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == "Edit2gm" &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    Calculator("Form2wtr");
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // onClose runs before the close is accepted, and the close is never refused.
  if (onClose) onClose();
  event->accept();
}

}  // namespace zy::ui
