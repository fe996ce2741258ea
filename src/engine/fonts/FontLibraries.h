#pragma once

// FreeType and HarfBuzz, which measure texts, are opened the first time the
// client calls into them, as the SDL libraries are (sdl/SdlLibraries.h): a
// process that measures no text never loads them. Every function the client
// calls is listed below; its name stands for a pointer looked up once, at the
// first call. Include this header in place of the FreeType and HarfBuzz
// headers.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SIZES_H
#include <hb-ft.h>
#include <hb.h>

namespace engine::fonts {

// The address of the named FreeType ("FT_") or HarfBuzz ("hb_") function,
// its library opened on first need; ends the process with a message when
// the library or the function is missing. Any thread.
[[nodiscard]] void* ImportFontSymbol(const char* name) noexcept;

// Whether either library has been opened yet.
[[nodiscard]] bool AnyFontLibraryOpened() noexcept;

}  // namespace engine::fonts

#define CLIENT_FONT_IMPORT(function)                                                                                \
  (*[]() noexcept {                                                                                                 \
    static const auto imported = reinterpret_cast<decltype(&function)>(::engine::fonts::ImportFontSymbol(#function)); \
    return imported;                                                                                                \
  }())

#define FT_Activate_Size CLIENT_FONT_IMPORT(FT_Activate_Size)
#define FT_Done_Face CLIENT_FONT_IMPORT(FT_Done_Face)
#define FT_Done_FreeType CLIENT_FONT_IMPORT(FT_Done_FreeType)
#define FT_Init_FreeType CLIENT_FONT_IMPORT(FT_Init_FreeType)
#define FT_Load_Glyph CLIENT_FONT_IMPORT(FT_Load_Glyph)
#define FT_MulFix CLIENT_FONT_IMPORT(FT_MulFix)
#define FT_Open_Face CLIENT_FONT_IMPORT(FT_Open_Face)
#define FT_New_Size CLIENT_FONT_IMPORT(FT_New_Size)
#define FT_Select_Size CLIENT_FONT_IMPORT(FT_Select_Size)
#define FT_Set_Char_Size CLIENT_FONT_IMPORT(FT_Set_Char_Size)
#define FT_Set_Charmap CLIENT_FONT_IMPORT(FT_Set_Charmap)
#define hb_buffer_add_utf8 CLIENT_FONT_IMPORT(hb_buffer_add_utf8)
#define hb_buffer_clear_contents CLIENT_FONT_IMPORT(hb_buffer_clear_contents)
#define hb_buffer_create CLIENT_FONT_IMPORT(hb_buffer_create)
#define hb_buffer_destroy CLIENT_FONT_IMPORT(hb_buffer_destroy)
#define hb_buffer_get_glyph_infos CLIENT_FONT_IMPORT(hb_buffer_get_glyph_infos)
#define hb_buffer_get_glyph_positions CLIENT_FONT_IMPORT(hb_buffer_get_glyph_positions)
#define hb_buffer_guess_segment_properties CLIENT_FONT_IMPORT(hb_buffer_guess_segment_properties)
#define hb_buffer_set_direction CLIENT_FONT_IMPORT(hb_buffer_set_direction)
#define hb_buffer_set_script CLIENT_FONT_IMPORT(hb_buffer_set_script)
#define hb_font_destroy CLIENT_FONT_IMPORT(hb_font_destroy)
#define hb_ft_font_changed CLIENT_FONT_IMPORT(hb_ft_font_changed)
#define hb_ft_font_create CLIENT_FONT_IMPORT(hb_ft_font_create)
#define hb_ft_font_set_load_flags CLIENT_FONT_IMPORT(hb_ft_font_set_load_flags)
#define hb_shape CLIENT_FONT_IMPORT(hb_shape)
