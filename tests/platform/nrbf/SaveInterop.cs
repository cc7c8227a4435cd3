// The .NET side of the save-file interop checks (built with Mono's mcs by the
// tests and the benchmark):
//   SaveInterop.exe write FILE      writes the sample state with BinaryFormatter
//                                   and prints it as lines (below)
//   SaveInterop.exe read FILE       reads FILE with BinaryFormatter, prints lines
//   SaveInterop.exe bench N FILE    times N writes and reads of FILE's state;
//                                   prints "write_ns read_ns" per operation
// A line is "path kind value": the path is the keys (UTF-8 as hex) joined by
// dots, a float is its bits in hex, a string its UTF-8 as hex. Lines are sorted
// ordinally, so both sides print a state the same way.
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

namespace ZAROZURIV.DataManagement.SaveSystem {
[Serializable]
public class SerializableVector3 {
    private float x, y, z;
    public SerializableVector3(float x, float y, float z) { this.x = x; this.y = y; this.z = z; }
    public float X { get { return x; } }
    public float Y { get { return y; } }
    public float Z { get { return z; } }
}
}

// Our files name their own library for SerializableVector3; map any to ours.
class AnyLibraryBinder : SerializationBinder {
    public override Type BindToType(string assemblyName, string typeName) {
        if (typeName == "ZAROZURIV.DataManagement.SaveSystem.SerializableVector3")
            return typeof(ZAROZURIV.DataManagement.SaveSystem.SerializableVector3);
        return Type.GetType(typeName + ", " + assemblyName, true);
    }
}

static class Program {
    static string Hex(byte[] b) { return BitConverter.ToString(b).Replace("-", "").ToLowerInvariant(); }
    static string Hex(string s) { return Hex(Encoding.UTF8.GetBytes(s)); }
    static string Bits(float f) { return BitConverter.ToInt32(BitConverter.GetBytes(f), 0).ToString("x8"); }

    static void Lines(Dictionary<string, object> d, string prefix, List<string> o) {
        o.Add((prefix.Length == 0 ? "." : prefix) + " dict " + d.Count);
        foreach (var kv in d) {
            string path = (prefix.Length == 0 ? "" : prefix + ".") + Hex(kv.Key);
            object v = kv.Value;
            if (v == null) o.Add(path + " null");
            else if (v is bool) o.Add(path + " bool " + ((bool)v ? "true" : "false"));
            else if (v is int) o.Add(path + " int " + (int)v);
            else if (v is float) o.Add(path + " float " + Bits((float)v));
            else if (v is string) o.Add(path + " string " + Hex((string)v));
            else if (v is ZAROZURIV.DataManagement.SaveSystem.SerializableVector3) {
                var p = (ZAROZURIV.DataManagement.SaveSystem.SerializableVector3)v;
                o.Add(path + " vec3 " + Bits(p.X) + " " + Bits(p.Y) + " " + Bits(p.Z));
            } else if (v is Dictionary<string, object>) Lines((Dictionary<string, object>)v, path, o);
            else o.Add(path + " other " + v.GetType().FullName);
        }
    }

    static void Print(Dictionary<string, object> d) {
        var o = new List<string>();
        Lines(d, "", o);
        string[] a = o.ToArray();
        Array.Sort(a, StringComparer.Ordinal);
        foreach (var l in a) Console.WriteLine(l);
    }

    static ZAROZURIV.DataManagement.SaveSystem.SerializableVector3 V(float x, float y, float z) {
        return new ZAROZURIV.DataManagement.SaveSystem.SerializableVector3(x, y, z);
    }

    // What the game saves, and the corners of the format: shared strings and a
    // shared object, an empty dictionary, a dictionary that grew, every kind.
    static Dictionary<string, object> Sample() {
        var root = new Dictionary<string, object>();
        var shared = V(1.5f, -2.25f, 1e-3f);
        for (int i = 0; i < 3; i++) {
            var obj = new Dictionary<string, object>();
            obj["position"] = V(i, 0.1f * i, -i);
            obj["rotation"] = i == 2 ? shared : V(0, 90, 0);
            var entity = new Dictionary<string, object>();
            entity["ZAROZURIV.DataManagement.SaveSystem.GenericSaveableObject"] = obj;
            root["horse-" + i] = entity;
        }
        var game = new Dictionary<string, object>();
        game["debugMode"] = true;
        game["coins"] = 1000;
        var manager = new Dictionary<string, object>();
        manager["gameDATA"] = game;
        var holder = new Dictionary<string, object>();
        holder["ZAROZURIV.Core.GameDataManager"] = manager;
        root["save-holder"] = holder;
        root["currentSceneBuildIndex"] = 5;
        var kinds = new Dictionary<string, object>();
        kinds["false"] = false;
        kinds["min"] = int.MinValue;
        kinds["max"] = int.MaxValue;
        kinds["negzero"] = -0.0f;
        kinds["nan"] = float.NaN;
        kinds["inf"] = float.NegativeInfinity;
        kinds["tiny"] = float.Epsilon;
        kinds["text"] = "Pferd \u00fc \u6c34 \U0001F40E";
        kinds["empty text"] = "";
        kinds["null"] = null;
        kinds["empty"] = new Dictionary<string, object>();
        kinds["shared"] = shared;
        for (int i = 0; i < 40; i++) kinds["n" + i] = i * 7;
        root["kinds"] = kinds;
        return root;
    }

    static BinaryFormatter Formatter() {
        var f = new BinaryFormatter();
        f.Binder = new AnyLibraryBinder();
        return f;
    }

    static int Main(string[] args) {
        try {
            if (args.Length == 2 && args[0] == "write") {
                var state = Sample();
                using (var f = File.Create(args[1])) Formatter().Serialize(f, state);
                Print(state);
                return 0;
            }
            if (args.Length == 2 && args[0] == "read") {
                using (var f = File.OpenRead(args[1])) Print((Dictionary<string, object>)Formatter().Deserialize(f));
                return 0;
            }
            if (args.Length == 3 && args[0] == "bench") {
                int n = int.Parse(args[1]);
                Dictionary<string, object> state;
                using (var f = File.OpenRead(args[2])) state = (Dictionary<string, object>)Formatter().Deserialize(f);
                var bf = Formatter();
                var buffer = new MemoryStream();
                for (int i = 0; i < 20; i++) { buffer.SetLength(0); bf.Serialize(buffer, state); buffer.Position = 0; bf.Deserialize(buffer); }
                var w = Stopwatch.StartNew();
                for (int i = 0; i < n; i++) { buffer.SetLength(0); bf.Serialize(buffer, state); }
                w.Stop();
                byte[] bytes = buffer.ToArray();
                var r = Stopwatch.StartNew();
                for (int i = 0; i < n; i++) bf.Deserialize(new MemoryStream(bytes, false));
                r.Stop();
                Console.WriteLine("{0} {1}", w.Elapsed.TotalMilliseconds * 1e6 / n, r.Elapsed.TotalMilliseconds * 1e6 / n);
                return 0;
            }
            Console.Error.WriteLine("usage: SaveInterop.exe write FILE | read FILE | bench N FILE");
            return 2;
        } catch (Exception e) {
            Console.Error.WriteLine(e.GetType().FullName + ": " + e.Message);
            return 1;
        }
    }
}
