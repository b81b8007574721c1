#pragma once

// Registers the templates of the frame's bars and of the switchable warnings (idempotent).
void RegisterFrameTemplates();
