#pragma once
// The clipboard types of our own: node lists (shared by the editor, its kunten pane and the
// kunten editor) and an embedded object's container record.

inline constexpr char kClipboardNodeListFormat[] = "application/x-QV_CF_LIST_CHAR";
inline constexpr char kClipboardObjectFormat[] = "application/x-QV_CF_OBJECT";
