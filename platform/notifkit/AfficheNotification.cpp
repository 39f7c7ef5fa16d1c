/*
 * Runs a notification from creation to destruction in one blocking call. The header and title are
 * set before Create, attendreTouche then waits for a key, and the window is destroyed before its
 * code is handed back.
 */
#include <notifkit/AfficheNotification.h>
#include <notifkit/Notification.h>

int AfficheNotification(TWindow* parent, const std::string& z1, const std::string& z2,
                        const std::string& z3, const std::string& z4, const std::string& message,
                        const SetOfKey& touches, int option, Key& touche, const std::string& titre,
                        int style, bool modal) {
    (void)option;
    (void)modal;
    Notification notification(touches, parent, message, style);
    notification.InitWindow(1);
    notification.InitZoneClient();
    notification.SetHeaderAllText(z1, z2, z3, z4);
    notification.titre(titre);
    notification.Create();
    int code = notification.attendreTouche();
    notification.Destroy(0);
    // The caller gets the same code twice, in touche and as the result.
    touche.SetCode(code);
    return code;
}
