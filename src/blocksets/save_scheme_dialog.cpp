/*
 * Sets up the dialog that asks for a scheme name, with modal results that tell the caller whether
 * OK or Cancel was chosen.
 */
#include "blocksets/save_scheme_dialog.h"

namespace blocksets {

TForm3::TForm3() : tk::Form("Form3") {
    setUpDialog("Save setup scheme", 255, 87, 45);

    Label1.setCaption("Save this setup scheme as...");
    Label1.setBounds(8, 8, 239, 14);
    ComboBox1.style = tk::ComboStyle::DropDown;
    ComboBox1.setBounds(8, 26, 239, 21);
    Button1.setCaption("OK");
    Button1.isDefault = true;
    Button1.modalResult = tk::ModalResult::Ok;
    Button1.setBounds(92, 56, 75, 25);
    Button2.setCaption("Cancel");
    Button2.isCancel = true;
    Button2.modalResult = tk::ModalResult::Cancel;
    Button2.setBounds(172, 56, 75, 25);
    // Set on showing, so the name box is active whenever the dialog opens.
    onShow = [this] { setActiveControl(&ComboBox1); };
}

}  // namespace blocksets
