/*
 * Builds the boxes, check boxes and grid the trial balance windows share, plus the per-widget
 * readers that TrialBalanceFields::read uses. makeTrialBalanceFields parents every widget to the
 * window. It places each label in column 0 and its field across columns 1–4, with an optional
 * second pair at column 5 and columns 6–9. Two rows of classification boxes and a row of five
 * options follow. The caller adds f.grid to its own layout, and read later turns each box into a
 * parameter member through text, number and checked.
 */
#include "books/windows/trial_balance_window_parts.h"

#include "common/dates.h"
#include "reporting/listing_page.h"
#include "reporting/windows/listing_window_parts.h"

#include <QCheckBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace books {

QLineEdit* maskedBox(const QString& name, const QString& mask, const QString& text, QWidget* window)
{
    QLineEdit* edit = reporting::listingBox(name, QString(), 0, window);
    // 32767 is QLineEdit's own default maximum length, so after this only the mask limits what can
    // be typed.
    edit->setMaxLength(32767);
    // The mask is set before the text so that the first text is fitted into it.
    edit->setInputMask(mask);
    edit->setText(text);
    return edit;
}

QString TrialBalanceFields::text(const QLineEdit* edit)
{
    return edit->text();
}

int TrialBalanceFields::number(const QLineEdit* edit)
{
    // Trimmed first, so the space blanks of the page mask never reach listingNumber; "  12 " is
    // read as "12".
    return reporting::listingNumber(edit->text().trimmed());
}

bool TrialBalanceFields::checked(const QCheckBox* box)
{
    return box->isChecked();
}

QCheckBox* optionBox(const QString& text, const char* name, QWidget* window, bool checked)
{
    auto* box = new QCheckBox(text, window);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    return box;
}

TrialBalanceFields makeTrialBalanceFields(QWidget* window, int firstPageDigits)
{
    TrialBalanceFields f;
    // In a Qt mask "9" is a required digit and "_" after the semicolon is the blank shown in empty
    // places.
    f.firstMonth = maskedBox(QStringLiteral("firstMonth"), QStringLiteral("99/9999;_"), QString(), window);
    f.lastMonth = maskedBox(QStringLiteral("lastMonth"), QStringLiteral("99/9999;_"), QString(), window);
    f.title = reporting::listingBox(QStringLiteral("title"), QString(), 60, window);
    // The mask is firstPageDigits "0"s (optional digits) with a space as blank, and the text is
    // "1" padded left with zeros: 5 gives "00000; " and "00001", and 3 gives "000; " and "001".
    f.firstPage =
        maskedBox(QStringLiteral("firstPage"), QString(firstPageDigits, QLatin1Char('0')) + QStringLiteral("; "),
                  QStringLiteral("1").rightJustified(firstPageDigits, QLatin1Char('0')), window);
    // The date box is masked as two, two and four digits and starts from formatDate of the current
    // date.
    f.date = maskedBox(QStringLiteral("reportDate"), QStringLiteral("99/99/9999;_"), formatDate(QDate::currentDate()),
                       window);
    f.business = reporting::listingBox(QStringLiteral("business"), QStringLiteral("0"), 6, window);

    f.grid = new QGridLayout;
    int row = 0;
    // Each call fills one grid row and then advances row; the four calls below use rows 0 to 3,
    // and the classification rows start at row 4.
    const auto addRow = [&](const QString& label, QWidget* first, const QString& secondLabel = {},
                            QWidget* second = nullptr) {
        f.grid->addWidget(new QLabel(label, window), row, 0);
        f.grid->addWidget(first, row, 1, 1, 4);
        if (second) {
            f.grid->addWidget(new QLabel(secondLabel, window), row, 5);
            f.grid->addWidget(second, row, 6, 1, 4);
        }
        ++row;
    };
    addRow(QStringLiteral("Mes/Ano Inicial"), f.firstMonth, QStringLiteral("Mes/Ano Final"), f.lastMonth);
    addRow(QStringLiteral("Titulo do Relatorio"), f.title);
    addRow(QStringLiteral("Pagina Inicial"), f.firstPage, QStringLiteral("Data do Relatorio "), f.date);
    addRow(QStringLiteral("Negocio"), f.business);

    // Box i sits in column i+1; the "from" boxes start empty and the "to" boxes start from
    // lastClassification's text for their level.
    const chart::ClassificationBoxes ends = chart::lastClassification();
    f.grid->addWidget(new QLabel(QStringLiteral("Classificacao Inicial"), window), row, 0);
    f.grid->addWidget(new QLabel(QStringLiteral("Classificacao Final"), window), row + 1, 0);
    for (int i = 0; i < chart::classificationBoxCount; ++i) {
        const int width = chart::classificationBoxWidth(i);
        f.classificationFrom[i] =
            reporting::listingBox(QStringLiteral("classificationFrom%1").arg(i + 1), QString(), width, window);
        f.classificationTo[i] =
            reporting::listingBox(QStringLiteral("classificationTo%1").arg(i + 1), ends[i], width, window);
        f.grid->addWidget(f.classificationFrom[i], row, i + 1);
        f.grid->addWidget(f.classificationTo[i], row + 1, i + 1);
    }
    // Skips both classification rows, so the options go on the row after "Classificacao Final".
    row += 2;

    f.zeroAccounts = optionBox(QStringLiteral("Contas Zeradas "), "zeroAccounts", window);
    f.previousBalance = optionBox(QStringLiteral("Saldo Anterior"), "previousBalance", window);
    f.dollar = optionBox(QStringLiteral("Valores em Dolar"), "dollar", window);
    f.onlyAssetsLiabilities = optionBox(QStringLiteral("Somente Ativo e Passivo"), "onlyAssetsLiabilities", window);
    f.includeBalanceteN = optionBox(QStringLiteral("Emitir balancete = N"), "balanceteN", window);
    auto* options = new QHBoxLayout;
    for (QCheckBox* box : {f.zeroAccounts, f.previousBalance, f.dollar, f.onlyAssetsLiabilities, f.includeBalanceteN})
        options->addWidget(box);
    // The option row spans all ten grid columns, 0 to 9.
    f.grid->addLayout(options, row, 0, 1, 10);
    return f;
}

}  // namespace books
