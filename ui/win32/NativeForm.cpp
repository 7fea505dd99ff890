#include "ui/win32/NativeForm.h"

#include <commctrl.h>
#include <richedit.h>

#include <string>

#include "common/system/win32/WideText.h"

namespace noctara::ui::win32 {

using noctara::win32::Utf8;
using noctara::win32::Wide;

namespace {

constexpr wchar_t kFormClass[] = L"NoctaraForm";
constexpr wchar_t kContainerClass[] = L"NoctaraContainer";
constexpr int kFirstId = 100;
// Every window of a form carries its model name (the form's or the control's) in this property, as
// a global atom, so a test driver in another process finds controls whatever language they speak.
constexpr wchar_t kNameProperty[] = L"NoctaraName";

void PublishName(HWND window, const std::string& name) {
  const ATOM atom = GlobalAddAtomW(Wide(name).c_str());
  if (atom != 0) SetPropW(window, kNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

void WithdrawName(HWND window) {
  if (HANDLE atom = RemovePropW(window, kNameProperty); atom != nullptr) {
    GlobalDeleteAtom(static_cast<ATOM>(reinterpret_cast<UINT_PTR>(atom)));
  }
}

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// Rewriting an unchanged text would move the caret of the box the user is typing in.
void SetTextIfChanged(HWND window, const std::string& text) {
  const std::wstring wide = Wide(text);
  if (WindowText(window) != wide) SetWindowTextW(window, wide.c_str());
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) {
    if (!text.empty()) text += "\r\n";
    text += line;
  }
  return text;
}

struct WindowKind {
  const wchar_t* windowClass;
  DWORD style;
  DWORD exStyle;
};

WindowKind KindOf(ControlKind kind) {
  switch (kind) {
    case ControlKind::Panel:
    case ControlKind::GroupBox:
      return {kContainerClass, WS_CLIPCHILDREN, WS_EX_CONTROLPARENT};
    case ControlKind::Label:
      return {L"STATIC", SS_LEFT | SS_NOPREFIX, 0};
    case ControlKind::Edit:
      return {L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::UpDown:
      return {UPDOWN_CLASSW, UDS_ARROWKEYS | UDS_NOTHOUSANDS, 0};
    case ControlKind::Bevel:
      return {L"STATIC", SS_OWNERDRAW, 0};
    case ControlKind::Picture:
      return {L"STATIC", SS_OWNERDRAW | SS_NOTIFY, 0};
    case ControlKind::Button:
      return {L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, 0};
    case ControlKind::CheckBox:
      return {L"BUTTON", BS_CHECKBOX | WS_TABSTOP, 0};
    case ControlKind::Memo:
      return {L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::RichEdit:
      return {RICHEDIT_CLASSW, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case ControlKind::ProgressBar:
      return {PROGRESS_CLASSW, 0, 0};
  }
  return {L"STATIC", 0, 0};
}

// The window's size with frame and caption, for a form sized by either.
SIZE OuterSize(const Form& form, DWORD style) {
  if (!form.ClientSized()) return {form.Width(), form.Height()};
  RECT rect{0, 0, form.Width(), form.Height()};
  AdjustWindowRectEx(&rect, style, FALSE, WS_EX_CONTROLPARENT);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// Where a window of that size is centred in the screen's work area.
POINT CentredCorner(SIZE size) {
  RECT work{};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  return {work.left + (work.right - work.left - size.cx) / 2, work.top + (work.bottom - work.top - size.cy) / 2};
}

bool IsTextBox(ControlKind kind) {
  return kind == ControlKind::Edit || kind == ControlKind::Memo || kind == ControlKind::RichEdit;
}

}  // namespace

void NativeForm::RegisterClasses() {
  const INITCOMMONCONTROLSEX common{sizeof(INITCOMMONCONTROLSEX),
                                    ICC_UPDOWN_CLASS | ICC_PROGRESS_CLASS | ICC_BAR_CLASSES};
  InitCommonControlsEx(&common);
  // Registers RICHEDIT_CLASSW; by its full path, so that no other folder's copy is ever loaded.
  wchar_t systemFolder[MAX_PATH];
  const UINT length = GetSystemDirectoryW(systemFolder, MAX_PATH);
  if (length > 0 && length < MAX_PATH) LoadLibraryW((std::wstring(systemFolder, length) + L"\\riched20.dll").c_str());

  WNDCLASSEXW form{};
  form.cbSize = sizeof form;
  form.lpfnWndProc = FormProc;
  form.hInstance = GetModuleHandleW(nullptr);
  form.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  form.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  form.lpszClassName = kFormClass;
  RegisterClassExW(&form);

  WNDCLASSEXW container = form;
  container.lpfnWndProc = ContainerProc;
  container.lpszClassName = kContainerClass;
  RegisterClassExW(&container);
}

NativeForm* NativeForm::Of(HWND window) {
  HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
  wchar_t className[32] = {};
  if (root == nullptr || GetClassNameW(root, className, 32) == 0 || std::wstring(className) != kFormClass) {
    return nullptr;
  }
  return reinterpret_cast<NativeForm*>(GetWindowLongPtrW(root, GWLP_USERDATA));
}

NativeForm::NativeForm(Form& form, HWND owner, Fonts& fonts, Pictures& pictures)
    : form_(form), owner_(owner), fonts_(fonts), pictures_(pictures) {
  DWORD style = WS_CLIPCHILDREN;
  if (form.Border() == BorderStyle::None) {
    style |= WS_POPUP;
  } else {
    style |= WS_OVERLAPPED | WS_CAPTION | (form.CloseBox() ? WS_SYSMENU : 0);
  }
  const SIZE size = OuterSize(form, style);
  const POINT corner = CentredCorner(size);
  window_ = CreateWindowExW(WS_EX_CONTROLPARENT | (form.Topmost() ? WS_EX_TOPMOST : 0), kFormClass,
                            Wide(form.Caption()).c_str(), style, corner.x, corner.y, size.cx, size.cy, owner, nullptr,
                            GetModuleHandleW(nullptr), this);

  PublishName(window_, form.Name());
  int id = kFirstId;
  for (const auto& control : form.Controls()) {
    windows_.push_back(Create(*control, id++));
    PublishName(windows_.back(), control->Name());
  }
  for (const auto& control : form.Controls()) {
    if (control->Kind() == ControlKind::UpDown && control->Associate() != nullptr) {
      HWND upDown = WindowOf(*control);
      SendMessageW(upDown, UDM_SETBUDDY, reinterpret_cast<WPARAM>(WindowOf(*control->Associate())), 0);
      UDACCEL steadyStep{0, 1};  // holding an arrow keeps stepping by one
      SendMessageW(upDown, UDM_SETACCEL, 1, reinterpret_cast<LPARAM>(&steadyStep));
    }
    Apply(*control);
  }
}

NativeForm::~NativeForm() {
  // Messages sent while the windows go away must not reach the model any more.
  SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  if (tooltip_ != nullptr) DestroyWindow(tooltip_);
  for (HWND window : windows_) WithdrawName(window);
  WithdrawName(window_);
  DestroyWindow(window_);
}

HWND NativeForm::Create(const Control& control, int id) {
  const WindowKind kind = KindOf(control.Kind());
  HWND parent = control.Parent() != nullptr ? WindowOf(*control.Parent()) : window_;
  const Bounds& bounds = control.GetBounds();
  return CreateWindowExW(kind.exStyle, kind.windowClass, L"", WS_CHILD | WS_CLIPSIBLINGS | kind.style, bounds.left,
                         bounds.top, bounds.width, bounds.height, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

int NativeForm::IdOf(const Control& control) const {
  const auto& controls = form_.Controls();
  for (size_t index = 0; index < controls.size(); ++index) {
    if (controls[index].get() == &control) return kFirstId + static_cast<int>(index);
  }
  return 0;
}

HWND NativeForm::WindowOf(const Control& control) const {
  const int index = IdOf(control) - kFirstId;
  // Controls added after the windows were made have none.
  return index >= 0 && index < static_cast<int>(windows_.size()) ? windows_[static_cast<size_t>(index)] : nullptr;
}

Control* NativeForm::ControlById(int id) const {
  const int index = id - kFirstId;
  if (index < 0 || index >= static_cast<int>(windows_.size())) return nullptr;
  return form_.Controls()[static_cast<size_t>(index)].get();
}

Control* NativeForm::ControlOf(HWND window) const {
  for (size_t index = 0; index < windows_.size(); ++index) {
    if (windows_[index] == window) return form_.Controls()[index].get();
  }
  return nullptr;
}

const Control* NativeForm::PictureUnder(const Control& control) const {
  for (const auto& candidate : form_.Controls()) {
    const Bounds& area = candidate->GetBounds();
    if (candidate->Kind() == ControlKind::Picture && candidate->Parent() == control.Parent() &&
        control.Left() >= area.left && control.Left() < area.left + area.width && control.Top() >= area.top &&
        control.Top() < area.top + area.height) {
      return candidate.get();
    }
  }
  return nullptr;
}

void NativeForm::Apply(const Control& control) {
  HWND window = WindowOf(control);
  if (window == nullptr) return;
  applying_ = true;
  const Bounds& bounds = control.GetBounds();
  SetWindowPos(window, nullptr, bounds.left, bounds.top, bounds.width, bounds.height, SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(fonts_.Get(control.GetFont())), FALSE);
  switch (control.Kind()) {
    case ControlKind::Memo:
      SetTextIfChanged(window, JoinLines(control.Lines()));
      SendMessageW(window, EM_LINESCROLL, 0, static_cast<LPARAM>(control.Lines().size()));
      break;
    case ControlKind::UpDown:
      SendMessageW(window, UDM_SETRANGE32, static_cast<WPARAM>(control.Min()), control.Max());
      SendMessageW(window, UDM_SETPOS32, 0, control.Position());
      break;
    case ControlKind::ProgressBar:
      SendMessageW(window, PBM_SETRANGE32, static_cast<WPARAM>(control.Min()), control.Max());
      SendMessageW(window, PBM_SETPOS, static_cast<WPARAM>(control.Position()), 0);
      break;
    case ControlKind::CheckBox:
      SendMessageW(window, BM_SETCHECK, control.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
      SetTextIfChanged(window, control.Text());
      break;
    default:
      SetTextIfChanged(window, control.Text());
      break;
  }
  if (IsTextBox(control.Kind())) SendMessageW(window, EM_SETREADONLY, control.ReadOnly() ? TRUE : FALSE, 0);
  if (!control.Hint().empty()) SetHint(window, control.Hint());
  EnableWindow(window, control.Enabled() ? TRUE : FALSE);
  ShowWindow(window, control.Visible() ? SW_SHOWNA : SW_HIDE);
  InvalidateRect(window, nullptr, TRUE);
  applying_ = false;
}

void NativeForm::SetHint(HWND window, const std::string& hint) {
  if (tooltip_ == nullptr) {
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                               GetModuleHandleW(nullptr), nullptr);
  }
  std::wstring text = Wide(hint);
  TTTOOLINFOW tool{};
  // The size the tooltips of every Windows from XP on accept.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window_;
  tool.uId = reinterpret_cast<UINT_PTR>(window);
  tool.lpszText = text.data();
  SendMessageW(tooltip_, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void NativeForm::ApplyForm() {
  SetWindowTextW(window_, Wide(form_.Caption()).c_str());
  const SIZE size = OuterSize(form_, static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)));
  RECT now{};
  GetWindowRect(window_, &now);
  if (now.right - now.left == size.cx && now.bottom - now.top == size.cy) return;
  // A page sized when it is shown stays centred on the screen.
  const POINT corner = CentredCorner(size);
  SetWindowPos(window_, nullptr, corner.x, corner.y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK NativeForm::FormProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<NativeForm*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->window_ == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  return self->OnMessage(message, wParam, lParam);
}

LRESULT CALLBACK NativeForm::ContainerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      // Controls report to their parent; the form answers for all of them.
      return SendMessageW(GetAncestor(window, GA_ROOT), message, wParam, lParam);
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT fills it all
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      NativeForm* self = Of(window);
      if (Control* control = self != nullptr ? self->ControlOf(window) : nullptr; control != nullptr) {
        PaintContainer(window, dc, *control, self->fonts_);
      }
      EndPaint(window, &paint);
      return 0;
    }
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

LRESULT NativeForm::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      OnCommand(wParam);
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      Control* control = ControlById(static_cast<int>(header->idFrom));
      if (control == nullptr || header->code != UDN_DELTAPOS) break;
      // The model steps and clamps; the up-down only shows the result.
      form_.HandleUpDown(*control, reinterpret_cast<const NMUPDOWN*>(lParam)->iDelta);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      Control* control = ControlById(static_cast<int>(item->CtlID));
      if (control == nullptr) break;
      DrawOwnerItem(*item, *control, fonts_, pictures_);
      return TRUE;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN: {
      Control* control = ControlOf(reinterpret_cast<HWND>(lParam));
      if (control == nullptr) break;
      HDC dc = reinterpret_cast<HDC>(wParam);
      const Control* picture = control->OverPicture() ? PictureUnder(*control) : nullptr;
      if (HBRUSH brush = picture != nullptr ? pictures_.Brush(picture->Picture()) : nullptr; brush != nullptr) {
        // The text lies on the picture: its background is the part of the picture beneath it.
        SetTextColor(dc, ToColorRef(control->GetFont().color));
        SetBkMode(dc, TRANSPARENT);
        SetBrushOrgEx(dc, picture->Left() - control->Left(), picture->Top() - control->Top(), nullptr);
        return reinterpret_cast<LRESULT>(brush);
      }
      const int background = message == WM_CTLCOLOREDIT ? COLOR_WINDOW : COLOR_BTNFACE;
      SetTextColor(dc, ToColorRef(control->GetFont().color));
      SetBkColor(dc, GetSysColor(background));
      return reinterpret_cast<LRESULT>(GetSysColorBrush(background));
    }
    case DM_GETDEFID: {
      // Asked by IsDialogMessage when Enter is pressed.
      const Control* button = form_.DefaultButton();
      if (button == nullptr || !button->Showing() || !button->Usable()) return 0;
      return MAKELRESULT(IdOf(*button), DC_HASDEFID);
    }
    case WM_CLOSE:
      form_.HandleCloseRequest();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void NativeForm::OnCommand(WPARAM wParam) {
  Control* control = ControlById(LOWORD(wParam));
  if (control == nullptr || applying_) return;
  const WORD code = HIWORD(wParam);
  switch (control->Kind()) {
    case ControlKind::Edit:
      if (code == EN_CHANGE) form_.HandleTextEdited(*control, Utf8(WindowText(WindowOf(*control))));
      break;
    case ControlKind::Button:
      if (code == BN_CLICKED || code == BN_DOUBLECLICKED) form_.HandleClick(*control);
      break;
    case ControlKind::CheckBox:
    case ControlKind::Picture:
      if (code == BN_CLICKED) form_.HandleClick(*control);  // STN_CLICKED for the picture
      break;
    default:
      break;
  }
}

}  // namespace noctara::ui::win32
