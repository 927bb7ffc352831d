#pragma once
// Direct children of this process that are still running (zombies not counted).
int LiveChildren();
