#pragma once

// The start-up registration of the QR sign-in screens: the home scanner by class name (the study
// page makes it so), and the makers of the class scanner ({"classId", "isIBeacon"}, as the class
// detail sends them) and of the sign-in history (a QR payload's dictionary: the result form; or
// {"classId", "backType"}: the list form). A program that links the training library whole has it
// at start-up; one that does not can ask for it here, which also brings it into the program.
class LumoQRCodeStartup {
public:
    static constexpr const char* kHomeScannerClassName = "LumoQRCodeHomeSignInViewController";
    static constexpr const char* kClassScannerClassName = "LumoQRCodeClassSignInViewController";
    static constexpr const char* kHistoryClassName = "LumoManageClassSignHistoryViewController";

    // True once the screens are registered.
    static bool registered();
};
