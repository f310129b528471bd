#pragma once

// The frozen play field under the pause texts: Start resumes, Select abandons.
void runPause();
