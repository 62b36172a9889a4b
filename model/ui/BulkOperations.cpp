// The command buttons: read everything, upload everything, profiles; and the
// synchronisation after connecting.
#include "console/MainFrm_Big.h"

void MainFrm_Big::C_Button1_Click(int index)
{
    switch (index) {
    case 0:
        link->FramesExpected = 510;
        ReadAllFromDevice();
        break;
    case 1:
        link->FramesExpected = 440;
        UploadAllToDevice();
        break;
    case 2:
        ImportProfile();
        break;
    case 3:
        ExportProfile();
        break;
    default:
        break;
    }
}

void MainFrm_Big::ReadAllFromDevice() {}
void MainFrm_Big::UploadAllToDevice() {}
void MainFrm_Big::SyncAfterConnect() {}
void MainFrm_Big::ExportProfile() {}
void MainFrm_Big::ImportProfile() {}
