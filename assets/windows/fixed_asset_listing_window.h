#pragma once

#include "assets/fixed_asset_listing.h"
#include "chart/windows/chart_listing_window.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class Ui;

namespace assets {

// "Relatório de Bens do Imobilizado" (TfoRelBensImobilizado): "Nivel4"
// [ComboBox1], "Nivel5" [ComboBox2], "Centro Custo" [ComboBox3] (the
// branch's cost centres whose code is longer than five characters), "Local"
// [ComboBox4], "Imprimir" [ComboBox5] (nothing chosen: every asset) and the
// reference month [MaskEdit1], typed "YYYY/MM". The lists start on their
// first item, "TODOS". "OK" [Button1] prints and closes the window once it
// printed; "Fechar" [Button2] closes it.
class FixedAssetListingWindow : public QWidget {
    Q_OBJECT
public:
    FixedAssetListingWindow(session::SessionContext& session, Ui& ui, chart::ReportPrinterSource printer,
                            QWidget* parent = nullptr);

    FixedAssetListingParameters parameters() const;

public slots:
    void ok();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillLists();

    session::SessionContext& session_;
    Ui& ui_;
    chart::ReportPrinterSource printer_;
    QComboBox* level4_;
    QComboBox* level5_;
    QComboBox* costCentre_;
    QComboBox* location_;
    QComboBox* selection_;
    QLineEdit* month_;
};

// Registers the window under session::window_keys::bensImobilizado.
void registerFixedAssetListingWindow(session::FunctionWindowRegistry& registry, chart::ReportPrinterSource printer);

}  // namespace assets
