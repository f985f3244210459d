/*
 * Lays out the dialog that asks for a scheme name and checks it before closing. Cancel carries its
 * own modal result, while OK closes only through Button1Click(), once the name is not blank.
 * Nothing is saved here: the opener fills the list beforehand and reads the text of ComboBox1
 * afterwards.
 */
#include "blocksets/save_scheme_dialog.h"

#include "blocksets/ini_lines.h"

namespace blocksets {

TForm3::TForm3(tk::EventLoop& loop) : tk::Form("Form3"), loop_(loop) {
    setUpDialog("Save setup scheme", 255, 87, 45);

    Label1.setCaption("Save this setup scheme as...");
    Label1.setBounds(8, 8, 239, 14);
    // Lets the player type a new name as well as pick a stored one.
    ComboBox1.style = tk::ComboStyle::DropDown;
    ComboBox1.setBounds(8, 26, 239, 21);
    Button1.setCaption("OK");
    Button1.isDefault = true;
    Button1.setBounds(92, 56, 75, 25);
    Button1.onClick = [this] { Button1Click(); };
    Button2.setCaption("Cancel");
    Button2.isCancel = true;
    Button2.modalResult = tk::ModalResult::Cancel;
    Button2.setBounds(172, 56, 75, 25);
    onShow = [this] { setActiveControl(&ComboBox1); };
}

void TForm3::Button1Click() {
    const std::string& name = ComboBox1.text();
    // The list could not tell such a scheme from an empty line, nor the player pick it.
    if (isBlank(name)) {
        loop_.messageBox({"Please type a name for the setup scheme!", "Error", tk::MessageIcon::Error,
                          tk::MessageButtons::Ok});
        setActiveControl(&ComboBox1);
        return;
    }
    setModalResult(tk::ModalResult::Ok);
}

}  // namespace blocksets
