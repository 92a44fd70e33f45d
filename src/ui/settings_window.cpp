/*
 * Builds the settings window: default equipment numbers, colour unit and hop form, version and
 * sharing switches, the site login, the controller address and the save button. Each widget writes
 * user input straight into a `SettingsForm` control, and `Refresh` pushes the model back into the
 * widgets through the binder. Number fields send key presses and spinner steps to the model
 * through `CallModel`. Save runs the application's save handler, refreshes, hides the window when
 * the model no longer shows it, and then calls `onSaved`.
 */
#include "ui/settings_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/number_text.h"
#include "platform/site_address.h"
#include "site/site_requests.h"
#include "ui/key_filter.h"
#include "ui/model_door.h"
#include "ui/number_field.h"
#include "ui/tool_window.h"

namespace zy::ui {

namespace {

// The string_view is converted with its explicit size, so no terminating null is needed.
QString SiteDomain() { return QString::fromUtf8(kSiteDomain.data(), static_cast<int>(kSiteDomain.size())); }

// The read-only registration note: a click opens the site's registration page.
class RegistrationNote : public QTextEdit {
 public:
  // A read-only text box that acts as one link: the hand cursor shows it can be clicked.
  RegistrationNote(std::function<void()> onClick, QWidget* parent = nullptr)
      : QTextEdit(parent), onClick_(std::move(onClick)) {
    setReadOnly(true);
    viewport()->setCursor(Qt::PointingHandCursor);
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    QTextEdit::mouseReleaseEvent(event);
    // The base class handles the release first, so text selection still works. Any left-button
    // release runs the callback, a release after dragging a selection included.
    if (event->button() == Qt::LeftButton && onClick_) onClick_();
  }

 private:
  std::function<void()> onClick_;
};

}  // namespace

SettingsWindow::SettingsWindow(Application& app, Shell& shell, QWidget* main) : app_(app), shell_(shell) {
  setObjectName("Form2set");
  setWindowTitle("Параметры программы");
  SettingsForm& f = app_.settingsForm();

  auto* equipment = new QGroupBox("Параметры оборудования по умолчанию");
  auto* form = new QFormLayout(equipment);
  form->setLabelAlignment(Qt::AlignLeft);
  form->setHorizontalSpacing(12);
  form->setVerticalSpacing(6);
  QLineEdit* name = TextField(f.recipeName, "Edit1");
  name->setMinimumWidth(220);
  form->addRow("Название рецепта", name);
  NumberField* batch = Field(f.batchSize, "Edit2part", "UpDown1", &SettingsForm::UpDown1Click);
  batch->edit()->setToolTip("Размер партии после кипячения");
  form->addRow("Размер партии, л", batch);
  form->addRow("Гидромодуль, л/кг", Field(f.hydromodule, "Edit5", "UpDown5", &SettingsForm::UpDown5Click));
  form->addRow("Эффективность оборудования, %", Field(f.efficiency, "Edit2", "UpDown2", &SettingsForm::UpDown2Click));
  form->addRow("Время варки, мин", Field(f.boilTime, "Edit3", "UpDown3", &SettingsForm::UpDown3Click));
  form->addRow("Аттенюация дрожжей, %", Field(f.attenuation, "Edit4", "UpDown4", &SettingsForm::UpDown4Click));
  auto* boilOffRow = new QWidget;
  auto* boilOffLayout = new QHBoxLayout(boilOffRow);
  boilOffLayout->setContentsMargins(0, 0, 0, 0);
  NumberField* boilOff = Field(f.boilOff, "Edit6", "UpDown6", &SettingsForm::UpDown6Click);
  auto* share = new QLabel;
  share->setObjectName("Label12");
  boilOffLayout->addWidget(boilOff);
  boilOffLayout->addWidget(share, 1);
  form->addRow("Выкипание, л в час", boilOffRow);
  // The row widget holds both the field and a label. The caption's buddy is pointed at the edit
  // itself, so its shortcut focuses the input and not the container.
  static_cast<QLabel*>(form->labelForField(boilOffRow))->setBuddy(boilOff->edit());
  form->addRow("Несливаемый объем (брух), л", Field(f.deadVolume, "Edit7bruh", "UpDown7", &SettingsForm::UpDown7Click));

  auto* other = new QGroupBox("Прочие настройки: цвет, тип хмеля *");
  auto* otherLayout = new QGridLayout(other);
  // Switches take their captions from the model.
  auto* srm = new QRadioButton;
  srm->setObjectName("RBsrm");
  auto* ebc = new QRadioButton;
  ebc->setObjectName("RBebc");
  // Only `srm` is connected. The two radio buttons share a parent and are auto-exclusive, so
  // checking `ebc` unchecks `srm`, and this handler sets `unitEbc` true.
  connect(srm, &QRadioButton::toggled, this, [this](bool on) {
    app_.settingsForm().unitSrm.checked = on;
    app_.settingsForm().unitEbc.checked = !on;
  });
  auto* hopForm = new QComboBox;
  hopForm->setObjectName("CB5hoptype");
  // `activated` fires only on a user's choice, so items or indices set by the binder are not
  // written back.
  connect(hopForm, qOverload<int>(&QComboBox::activated), this, [this, hopForm](int i) {
    app_.settingsForm().hopForm.itemIndex = i;
    app_.settingsForm().hopForm.text = hopForm->itemText(i).toStdString();
  });
  auto* hopCaption = new QLabel("Тип закладки хмеля");
  hopCaption->setBuddy(hopForm);
  auto* restart = new QLabel("* требуется перезагрузка");
  restart->setEnabled(false);
  otherLayout->addWidget(srm, 0, 0);
  otherLayout->addWidget(ebc, 0, 1);
  otherLayout->addWidget(hopCaption, 1, 0);
  otherLayout->addWidget(hopForm, 1, 1);
  otherLayout->addWidget(restart, 2, 0, 1, 2);
  otherLayout->setColumnStretch(2, 1);

  auto* checkVersion = new QCheckBox;
  checkVersion->setObjectName("CheckBoxVer");
  connect(checkVersion, &QCheckBox::toggled, this, [this](bool on) { app_.settingsForm().checkVersion.checked = on; });
  auto* offerSharing = new QCheckBox;
  offerSharing->setObjectName("CheckBoxSite");
  connect(offerSharing, &QCheckBox::toggled, this, [this](bool on) { app_.settingsForm().offerSharing.checked = on; });
  auto* checkNow = new QPushButton("Проверить версию");
  checkNow->setObjectName("Button2");
  connect(checkNow, &QPushButton::clicked, this,
          [this] { Handle([&] { app_.site().news().CheckVersionNow(objectName().toStdString()); }); });

  auto* account = new QGroupBox("Авторизация на сайте " + SiteDomain());
  auto* accountLayout = new QVBoxLayout(account);
  auto* loginForm = new QFormLayout;
  loginForm->addRow("Логин", TextField(f.login, "Editlogin"));
  auto* passwordRow = new QWidget;
  auto* passwordLayout = new QHBoxLayout(passwordRow);
  passwordLayout->setContentsMargins(0, 0, 0, 0);
  QLineEdit* password = TextField(f.password, "Editpass");
  password->setEchoMode(QLineEdit::Password);
  auto* show = new QCheckBox;
  show->setObjectName("CBpass");
  connect(show, &QCheckBox::toggled, this, [this, password](bool on) {
    app_.settingsForm().showPassword.checked = on;
    password->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
  });
  passwordLayout->addWidget(password, 1);
  passwordLayout->addWidget(show);
  loginForm->addRow("Пароль", passwordRow);
  static_cast<QLabel*>(loginForm->labelForField(passwordRow))->setBuddy(password);
  accountLayout->addLayout(loginForm);
  // The page address is built from the site configuration at click time, not when the window is
  // built.
  auto* note = new RegistrationNote([this] { shell_.Open(SitePage(app_.site().config(), kRegisterPath)); });
  note->setObjectName("RichEdit1");
  note->setAccessibleName("Регистрация на сайте");
  note->setPlainText("Пройдите регистрацию на сайте " + SiteDomain() +
                     "\n\n"
                     "Регистрация на сайте позволит Вам быть его полноценным \n"
                     "участником. \n\n"
                     "Вы сможете публиковать рецепты от своего имени, \n"
                     "делиться полезной информацией, \n"
                     "добавлять понравившиеся рецепты в закладки, \n"
                     "просматривать скрытый текст, оставлять свои комментарии и т.п.\n\n"
                     "При регистарции используйте латинские символы!");
  accountLayout->addWidget(note, 1);

  auto* controller = new QGroupBox("Kettlenet - автоматика для пивоварения http://kettlenet.ru");
  auto* controllerLayout = new QFormLayout(controller);
  controllerLayout->addRow("ip адрес устройства", TextField(f.controllerAddress, "Edit2ip"));

  auto* save = new QPushButton("Сохранить и выйти");
  save->setObjectName("Button1");
  save->setDefault(true);
  connect(save, &QPushButton::clicked, this, [this] {
    CallModel(
        app_, this, [&] { app_.Form2setButton1Click(); },
        [this] {
          Refresh();
          // The window is hidden only if the model no longer marks the settings as shown, so a
          // save the model rejects keeps the window open.
          if (!app_.settingsShown()) hide();
          if (onSaved) onSaved();
        });
  });

  auto* left = new QVBoxLayout;
  left->addWidget(equipment);
  left->addWidget(other);
  left->addWidget(checkVersion);
  left->addWidget(offerSharing);
  left->addWidget(checkNow, 0, Qt::AlignLeft);
  left->addStretch(1);
  auto* right = new QVBoxLayout;
  right->addWidget(account, 1);
  right->addWidget(controller);
  right->addWidget(save, 0, Qt::AlignRight);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(12);
  layout->addLayout(left, 1);
  layout->addLayout(right, 1);

  // The binder is created after every widget exists, and the first `Refresh` fills them from the
  // model.
  binder_ = std::make_unique<ControlBinder>(f.controls(), this);
  NameNumberFieldsByTheirLabels(this);
  MakeToolWindow(this, main, kClientWidth, kClientHeight);
  Refresh();
}

SettingsWindow::~SettingsWindow() = default;

void SettingsWindow::Refresh() { binder_->Refresh(); }

void SettingsWindow::Handle(const std::function<void()>& handler) {
  CallModel(app_, this, handler, [this] { Refresh(); });
}

// Builds a number field with a spinner. Its key filter copies the edit's text into the control
// before asking `NumberFieldKeyPress` about the key. `result` starts as `kKeyRefused`, so the key
// is refused if the model call does not complete. Only Enter refreshes the whole window, through
// `CallModel`'s second callable.
NumberField* SettingsWindow::Field(Control& control, const QString& name, const QString& spinner,
                                   void (SettingsForm::*step)(bool)) {
  auto* field = new NumberField(name, spinner);
  field->edit()->setFixedWidth(70);
  QLineEdit* edit = field->edit();
  Control* c = &control;
  new KeyFilter(
      edit,
      [this, c, edit](const std::string& kept, char32_t key) {
        char32_t result = kKeyRefused;
        CallModel(
            app_, this,
            [&] {
              c->text = edit->text().toStdString();
              result = app_.settingsForm().NumberFieldKeyPress(*c, kept, key);
            },
            [this, key] {
              if (key == kKeyEnter) Refresh();
            });
        return result;
      },
      [c, edit] { c->text = edit->text().toStdString(); });
  connect(field, &NumberField::stepped, this, [this, c, edit, step](bool up) {
    Handle([&] {
      // The typed text is copied in first, so the step applies to what is in the field.
      c->text = edit->text().toStdString();
      (app_.settingsForm().*step)(up);
    });
  });
  return field;
}

}  // namespace zy::ui
