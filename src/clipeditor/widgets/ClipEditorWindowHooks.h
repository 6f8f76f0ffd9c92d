#pragma once
// Start-up wiring of the custom clip editor into the animation workspace:
// the workspace (and the effect editor through it) opens the editor on the
// workspace's store, the editor's previews draw on the workspace's picture,
// and its trim asks the workspace's "删除头尾空白帧" dialog. Called once at
// start-up.
void InstallClipEditorWindowHooks();
