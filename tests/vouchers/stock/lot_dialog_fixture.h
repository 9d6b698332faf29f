// The lot dialogs driven as an operator drives them: a dialog of type D under
// a locale's number settings, its grid's columns read back, the current cell
// set on screen and keys typed into whatever has the focus.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "platform/ui/flex_grid.h"
#include "vouchers/dialogs/dialogs_fixture.h"

namespace voucherstest {

template <class D>
class ConDialogoDeLotes : public ConDialogoEnLocale<D> {
protected:
    using Base = ConDialogoEnLocale<D>;
    // Column c of the rows below the heading.
    std::vector<std::string> Columna(int c) const {
        std::vector<std::string> r;
        for (int i = 1; i < this->d_->MSFlexGrid1->Rows(); ++i) r.push_back(this->d_->MSFlexGrid1->TextMatrix(i, c));
        return r;
    }
    bool Aceptado() const { return this->d_->result() == QDialog::Accepted; }
    // The dialog on screen with the grid's current cell at (fila, col).
    void EnCelda(int fila, int col) {
        Base::Activa(*this->d_);
        this->d_->MSFlexGrid1->setFocus();
        Base::Procesa();
        this->d_->MSFlexGrid1->SetRow(fila);
        this->d_->MSFlexGrid1->SetCol(col);
    }
    // Key by key to the control that has the focus: the first key typed on
    // the grid opens the editor, which takes the rest.
    static void Teclea(const std::string& texto) {
        for (const QChar ch : QString::fromStdString(texto)) {
            QTest::keyClicks(Base::Foco(), QString(ch));
            Base::Procesa();
        }
    }
};

}  // namespace voucherstest
