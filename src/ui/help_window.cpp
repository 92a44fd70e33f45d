/*
 * Builds the help window: a bold, enlarged title, the program's description, four links to pages
 * of the project site and a close button, stacked from top to bottom. The links are formed from
 * the site address passed in, with page paths appended. Clicks go through the Shell seam instead
 * of being opened by the label itself.
 */
#include "ui/help_window.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/application.h"
#include "platform/site_address.h"
#include "ui/tool_window.h"

namespace zy::ui {

HelpWindow::HelpWindow(Shell& shell, const std::string& siteAddress, QWidget* main) {
  setObjectName("Form2spr");
  setWindowTitle("Справка");
  QString site = QString::fromStdString(siteAddress);
  // kSiteDomain is passed with its size rather than relying on a terminating zero.
  QString domain = QString::fromUtf8(kSiteDomain.data(), static_cast<int>(kSiteDomain.size()));

  auto* title = new QLabel(QString::fromUtf8(kMainWindowCaption.data()));
  QFont big = title->font();
  big.setBold(true);
  // The title is 1.3 times the default point size.
  big.setPointSizeF(big.pointSizeF() * 1.3);
  title->setFont(big);

  auto* about = new QLabel(
      "Калькулятор пивных рецептов для домашних пивоваров.\n\n"
      "Составьте рецепт в главном окне: солод, хмель на варку и на сухое охмеление, прочие "
      "ингредиенты, дрожжи, размер партии, эффективность, время варки и сбраживаемость. После "
      "каждого нажатия клавиши программа пересчитывает начальную и конечную плотность, горечь по "
      "Тинсету, цвет по Мори, крепость, доли ингредиентов и баланс горечи и сверяет их с "
      "выбранным стилем: значения вне стиля отмечены красным.\n\n"
      "«Фиксировать расчет» сохраняет плотность, цвет и горечь при изменении размера партии — так "
      "любой рецепт можно пересчитать под свой объем.");
  about->setWordWrap(true);

  // The inner handler captures shell by reference, so the Shell must outlive this window, because
  // every link click calls it later.
  auto link = [&](const QString& caption, const QString& address) {
    auto* label = new QLabel("<a href=\"" + address + "\">" + caption + "</a>");
    label->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // With external opening off, a click only emits linkActivated, and the address goes to
    // Shell::Open.
    label->setOpenExternalLinks(false);
    connect(label, &QLabel::linkActivated, this, [&shell](const QString& a) { shell.Open(a.toStdString()); });
    return label;
  };

  auto* close = new QPushButton("Закрыть");
  close->setObjectName("ButtonClose");
  connect(close, &QPushButton::clicked, this, &QWidget::close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->setSpacing(8);
  layout->addWidget(title);
  layout->addWidget(about);
  layout->addSpacing(6);
  // Each link's address is the site address as given, plus a page path where there is one.
  layout->addWidget(link("Сайт проекта " + domain, site));
  layout->addWidget(link("Рецепты пивоваров на сайте", site + "/index.php?do=search"));
  layout->addWidget(link("Мобильное приложение рецептов", site + "/index.php?action=mobile"));
  layout->addWidget(link("Регистрация на сайте", site + "/index.php?do=register"));
  layout->addStretch(1);
  layout->addWidget(close, 0, Qt::AlignRight);

  // MakeToolWindow receives main and the class's client size.
  MakeToolWindow(this, main, kClientWidth, kClientHeight);
}

}  // namespace zy::ui
