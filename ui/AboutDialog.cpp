/*
 * Builds the about window in code and fills its texts. setupUi creates the logo, the two link
 * labels, the build label and a Close button in one grid column. retranslateUi sets the
 * translatable title and button text and then calls fillTexts, which puts the version, edition,
 * build year, link colour and build details into the labels. The constructor must run setupUi
 * before retranslateUi, because the latter writes into widgets the former creates. changeEvent
 * repeats retranslateUi on a language change, so the texts follow the interface language while the
 * window is open.
 */
#include "ui/AboutDialog.h"
#include "data/AppPaths.h"
#include "resources/ResourcePaths.h"
#include <QColor>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpacerItem>

namespace {

// Side in pixels of the square logo; with scaled contents, a pixmap of any size is drawn at this
// size.
int const kLogoSide = 128;

// Shared setup of the two labels that carry links: rich text whose links the system browser opens
// directly, so no linkActivated handler is needed.
QLabel* richTextLabel(QString const& objectName, Qt::Alignment alignment)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setTextFormat(Qt::RichText);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    label->setOpenExternalLinks(true);
    return label;
}

// Fixed vertical policy keeps the gap at exactly `height` pixels, whatever the window's height.
QSpacerItem* verticalSpacer(int height)
{
    return new QSpacerItem(20, height, QSizePolicy::Minimum, QSizePolicy::Fixed);
}

} // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setupUi();
    retranslateUi();
}

QString AboutDialog::linkColor()
{
    // QColor::name() gives the "#rrggbb" form, so (0x25, 0x8c, 0xc0) yields "#258cc0", and mid(1)
    // leaves "258cc0", ready to follow a literal # in the style attributes.
    return QColor(0x25, 0x8c, 0xc0).name().mid(1).toLower();
}

QString AboutDialog::buildYear()
{
    // __DATE__ always has the form "Mmm dd yyyy", so its last four characters are the year this
    // file was compiled.
    return QStringLiteral(__DATE__).right(4);
}

void AboutDialog::setupUi()
{
    setObjectName(QStringLiteral("AboutDialog"));
    resize(559, 538);
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(20, 20, 20, 16);

    labelLogo_ = new QLabel;
    labelLogo_->setObjectName(QStringLiteral("labelLogo"));
    labelLogo_->setFixedSize(kLogoSide, kLogoSide);
    labelLogo_->setPixmap(QPixmap(resources::logo128()));
    labelLogo_->setScaledContents(true);
    auto* logoRow = new QHBoxLayout;
    logoRow->addStretch();
    logoRow->addWidget(labelLogo_);
    logoRow->addStretch();
    grid->addLayout(logoRow, 1, 0);
    // Grid rows are placed by index, not by insertion order: this spacer is row 0, above the logo
    // in row 1.
    grid->addItem(verticalSpacer(12), 0, 0);

    labelText_ = richTextLabel(QStringLiteral("labelText"), Qt::AlignHCenter | Qt::AlignTop);
    grid->addWidget(labelText_, 2, 0);
    grid->addItem(verticalSpacer(10), 3, 0);
    labelTranslators_ = richTextLabel(QStringLiteral("labelTranslators"), Qt::AlignCenter);
    grid->addWidget(labelTranslators_, 4, 0);
    grid->addItem(verticalSpacer(10), 5, 0);
    labelBuildInfo_ = new QLabel;
    labelBuildInfo_->setObjectName(QStringLiteral("labelBuildInfo"));
    labelBuildInfo_->setAlignment(Qt::AlignCenter);
    labelBuildInfo_->setWordWrap(true);
    grid->addWidget(labelBuildInfo_, 6, 0);
    // The only expanding item takes all extra height when the window grows, keeping the texts
    // together at the top and the Close button at the bottom.
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 0);
    grid->addItem(verticalSpacer(6), 8, 0);

    auto* buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout_2"));
    buttons->addStretch();
    buttonClose_ = new QPushButton;
    buttonClose_->setObjectName(QStringLiteral("buttonClose"));
    buttonClose_->setDefault(true);
    buttons->addWidget(buttonClose_);
    grid->addLayout(buttons, 9, 0);
    connect(buttonClose_, &QPushButton::clicked, this, &QDialog::close);
}

void AboutDialog::retranslateUi()
{
    setWindowTitle(tr("About"));
    buttonClose_->setText(tr("&Close"));
    fillTexts();
}

void AboutDialog::fillTexts()
{
    QString const color = linkColor();
    // Empty outside portable mode, which leaves the bold line under the version empty.
    QString const edition = isInPortableMode() ? tr("Portable Edition") : QString();
    VersionNumber const& version = applicationVersion();
    // The two single arg() calls fill %1 and %2 with the version numbers; the three-argument arg()
    // then fills the lowest remaining places in order, %3 with the edition, %4 with the build year
    // and %5 with the colour, replacing every %5 link style at once.
    labelText_->setText(
        tr("<p><span style=\"font-size:14pt; font-weight:bold;\">Varnel v%1.%2</span><br/><b>%3</b></p>"
           "<p>Copyright &copy; %4 Orrinco and the Varnel contributors.</p>"
           "<p><a href=\"https://varnel.orrinco.example/\" style=\"text-decoration:underline; color:#%5;\">"
           "varnel.orrinco.example</a></p>"
           "<p>Varnel is free software: you may redistribute and modify it under the terms of its licence.</p>"
           "<p>Varnel uses the <a href=\"https://www.qt.io/\" style=\"text-decoration:underline; color:#%5;\">Qt "
           "framework</a> under the <a href=\"https://www.gnu.org/licenses/lgpl-3.0.html\" "
           "style=\"text-decoration:underline; color:#%5;\">GNU Lesser General Public License version 3</a>, "
           "and <a href=\"https://www.openssl.org/\" style=\"text-decoration:underline; color:#%5;\">OpenSSL</a> "
           "under the <a href=\"https://www.openssl.org/source/license-openssl-ssleay.txt\" "
           "style=\"text-decoration:underline; color:#%5;\">OpenSSL and SSLeay licences</a>.</p>")
            .arg(version.major())
            .arg(version.minor())
            .arg(edition, buildYear(), color));
    labelTranslators_->setText(tr(
        "<p>Many thanks to the <a href=\"https://varnel.orrinco.example/?page=Varnel/wiki/User-provided-translations\" "
        "style=\"text-decoration:underline; color:#%1;\">translators</a> who bring Varnel to their "
        "language.</p>")
                                   .arg(color));
    labelBuildInfo_->setText(buildInfo());
}

void AboutDialog::changeEvent(QEvent* event)
{
    // Other event types go straight to the base class; a language change is also passed on after
    // the texts are rebuilt.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
